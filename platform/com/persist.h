#pragma once

#include <cstdint>
#include <span>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace kel::com {

// How a new control receives its persisted state from its host: the stand-in for stream
// persistence. A control may refuse a block; it then answers hr::exception and says why in
// `excep`.
class PersistData : public Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{6B1C0E52-3D0A-4C8E-9F41-7A5C2E0B9D11}");

  virtual HResult load(std::span<const std::uint8_t> block, ExcepInfo* excep) = 0;

 protected:
  ~PersistData() = default;
};

}  // namespace kel::com
