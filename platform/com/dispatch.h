#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace kel::com {

using DispId = std::int32_t;

enum class InvokeKind : std::uint16_t { method = 1, propertyGet = 2, propertyPut = 4 };

// What a control tells about a failure it reports as hr::exception.
struct ExcepInfo {
  HResult code = 0;  // the control's own failure code, if it gives one
  std::string description;
  std::string source;
  std::string helpFile;
  std::uint32_t helpContext = 0;
};

// Late-bound calls by dispatch id.
class Dispatch : public Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{00020400-0000-0000-C000-000000000046}");

  // Arguments come in declared order (first parameter first). `result` may be null when the
  // caller wants none; `excep` may be null. On hr::exception the control has filled `excep`.
  virtual HResult invoke(DispId member, InvokeKind kind, std::span<const Variant> args,
                         Variant* result, ExcepInfo* excep) = 0;

 protected:
  ~Dispatch() = default;
};

}  // namespace kel::com
