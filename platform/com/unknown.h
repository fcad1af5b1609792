#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace kel::com {

// The root of every interface: asking for another interface by id, and reference counting.
// An object lives while it has references; the last release destroys it. Hold references in
// ComPtr, never by hand.
class Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{00000000-0000-0000-C000-000000000046}");

  // On success *out holds a new reference to the interface `id` of this object (a pointer to
  // that interface type); on failure *out is null and the result is hr::noInterface.
  virtual HResult queryInterface(const Iid& id, void** out) = 0;
  virtual std::uint32_t addRef() = 0;
  virtual std::uint32_t release() = 0;

 protected:
  Unknown() = default;
  Unknown(const Unknown&) = default;
  Unknown& operator=(const Unknown&) = default;
  ~Unknown() = default;  // only release() destroys
};

}  // namespace kel::com
