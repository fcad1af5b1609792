#include "platform/com/variant.h"

#include <limits>

#include "platform/com/errors.h"
#include "platform/com/result.h"

namespace kel::com {

namespace {

[[noreturn]] void mismatch() {
  throw SystemError(hr::typeMismatch);
}

}  // namespace

std::string_view toString(VarType type) {
  switch (type) {
    case VarType::empty:
      return "VT_EMPTY";
    case VarType::i2:
      return "VT_I2";
    case VarType::i4:
      return "VT_I4";
    case VarType::bstr:
      return "VT_BSTR";
    case VarType::boolean:
      return "VT_BOOL";
  }
  return "VT_?";
}

std::int16_t Variant::toI2() const {
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v;
  if (auto* v = std::get_if<std::int32_t>(&value_)) {
    if (*v < std::numeric_limits<std::int16_t>::min() ||
        *v > std::numeric_limits<std::int16_t>::max()) {
      throw SystemError(hr::overflow);
    }
    return static_cast<std::int16_t>(*v);
  }
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0 ? -1 : 0;
  mismatch();
}

std::int32_t Variant::toI4() const {
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v;
  if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0 ? -1 : 0;
  mismatch();
}

bool Variant::toBool() const {
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0;
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v != 0;
  if (auto* v = std::get_if<std::int32_t>(&value_)) return *v != 0;
  mismatch();
}

const Bstr& Variant::toBstr() const {
  if (auto* v = std::get_if<Bstr>(&value_)) return *v;
  mismatch();
}

std::int16_t Variant::boolBits() const {
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits;
  mismatch();
}

}  // namespace kel::com
