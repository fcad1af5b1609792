#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/com/bstr.h"

namespace kel::com {

// The variant types the brick control speaks, with their standard type numbers.
enum class VarType : std::uint16_t { empty = 0, i2 = 2, i4 = 3, bstr = 8, boolean = 11 };

std::string_view toString(VarType type);

// A dispatch argument or result. Made only through the named constructors, so that a 16-bit
// argument can never silently become a 32-bit one.
class Variant {
 public:
  Variant() = default;  // empty

  static Variant i2(std::int16_t value) { return Variant(value); }
  static Variant i4(std::int32_t value) { return Variant(value); }
  // A 16-bit boolean made the standard way: -1 for true, 0 for false.
  static Variant boolean(bool value) { return Variant(VariantBool{std::int16_t(value ? -1 : 0)}); }
  // A 16-bit boolean with exactly these bits, as a foreign control may send it.
  static Variant booleanBits(std::int16_t bits) { return Variant(VariantBool{bits}); }
  static Variant bstr(Bstr value) { return Variant(std::move(value)); }
  static Variant bstr(std::string_view utf8) { return Variant(Bstr::fromUtf8(utf8)); }

  VarType type() const noexcept { return static_cast<VarType>(kTypes[value_.index()]); }
  bool isEmpty() const noexcept { return value_.index() == 0; }

  // Coercions by the rules of the system's standard coercion (VariantChangeType), so that a
  // result reads the same on every platform; anything else throws SystemError(typeMismatch),
  // and a number that does not fit throws SystemError(overflow).
  //   toI2:   I2; I4 within range; BOOL as -1 or 0; EMPTY as 0; a BSTR holding a number (blanks
  //           around it, a fraction rounded half to even).
  //   toI4:   the same, in the 32-bit range.
  //   toBool: BOOL by non-zero bits; I2 and I4 by non-zero; EMPTY as false; a BSTR "True" or
  //           "False" (any case) or holding a number, by non-zero.
  //   toBstr: BSTR only.
  std::int16_t toI2() const;
  std::int32_t toI4() const;
  bool toBool() const;
  const Bstr& toBstr() const;

  // The raw bits of a VT_BOOL (for tests and for marshalling); throws typeMismatch otherwise.
  std::int16_t boolBits() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  struct VariantBool {
    std::int16_t bits;
    friend bool operator==(VariantBool, VariantBool) = default;
  };
  using Storage = std::variant<std::monostate, std::int16_t, std::int32_t, VariantBool, Bstr>;
  static constexpr std::uint16_t kTypes[] = {0, 2, 3, 11, 8};

  template <class T>
  explicit Variant(T value) : value_(std::move(value)) {}

  Storage value_;
};

}  // namespace kel::com
