/*
 * Turns a stored value into the type a caller asks for. Each numeric or boolean coercion tries the
 * variant's alternatives in turn and falls through to the empty value's answer. Strings take a
 * longer road: the text is trimmed, narrowed and parsed as a double, then either rounded and
 * range-checked for an integer or compared with zero for a boolean. The variant itself is never
 * changed, and refusals leave as SystemError.
 */
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/errors.h"
#include "platform/com/result.h"

namespace kel::com {

namespace {

// Being noreturn, it can end toBstr and boolBits, which then need no value to return after it.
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

namespace {

bool blank(char16_t c) {
  return c == u' ' || c == u'\t';
}

// A number in a string, as the system's coercion reads one: blanks around it, a sign, digits
// with a fraction and an exponent; nullopt when the text is no number.
std::optional<double> numberIn(std::u16string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string ascii;
  for (const char16_t c : text) {
    // Digits and what goes with them only: no "inf" or "nan", which the system reads as none.
    const bool part =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
    if (!part) return std::nullopt;
    // Only ASCII gets past the test above, so the narrowing loses nothing.
    ascii.push_back(static_cast<char>(c));
  }
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  if (first != last && *first == '+') ++first;  // from_chars takes a minus only
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // The number must use up the whole text: "1.2.3" stops at its second point and is refused, and
  // blank text leaves nothing to parse.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// A string's number as an integer of [low, high], rounded half to even as the system rounds.
template <class T>
T integerIn(const Bstr& text) {
  const std::optional<double> number = numberIn(text.units());
  if (!number) mismatch();
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(*number);
  // The range is tested after rounding: for 16 bits "32767.4" passes as 32767, while "32767.5"
  // becomes 32768 and overflows. The test must precede the cast, which is undefined for a value
  // out of range.
  if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<T>::max()))) {
    throw SystemError(hr::overflow);
  }
  return static_cast<T>(rounded);
}

// Folds only the ASCII capitals of the text, so the word must be given in lower case.
bool sameLetters(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? text[i] + (u'a' - u'A') : text[i];
    if (c != static_cast<char16_t>(word[i])) return false;
  }
  return true;
}

}  // namespace

std::int16_t Variant::toI2() const {
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v;
  if (auto* v = std::get_if<std::int32_t>(&value_)) {
    if (*v < std::numeric_limits<std::int16_t>::min() ||
        *v > std::numeric_limits<std::int16_t>::max()) {
      throw SystemError(hr::overflow);
    }
    return static_cast<std::int16_t>(*v);
  }
  // Any non-zero bits read as -1, so booleanBits(1) gives -1 here and 1 only from boolBits.
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0 ? -1 : 0;
  if (auto* v = std::get_if<Bstr>(&value_)) return integerIn<std::int16_t>(*v);
  return 0;  // empty
}

std::int32_t Variant::toI4() const {
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v;
  if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0 ? -1 : 0;
  if (auto* v = std::get_if<Bstr>(&value_)) return integerIn<std::int32_t>(*v);
  return 0;  // empty
}

bool Variant::toBool() const {
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits != 0;
  if (auto* v = std::get_if<std::int16_t>(&value_)) return *v != 0;
  if (auto* v = std::get_if<std::int32_t>(&value_)) return *v != 0;
  if (auto* v = std::get_if<Bstr>(&value_)) {
    const std::u16string_view text = v->units();
    if (sameLetters(text, "true")) return true;
    if (sameLetters(text, "false")) return false;
    const std::optional<double> number = numberIn(text);
    if (!number) mismatch();
    // The number is not rounded first: "0.4" is true here, though toI2 makes it 0.
    return *number != 0;
  }
  return false;  // empty
}

// The reference points into this variant, so it must not outlive the variant or a change of its
// value.
const Bstr& Variant::toBstr() const {
  if (auto* v = std::get_if<Bstr>(&value_)) return *v;
  mismatch();
}

std::int16_t Variant::boolBits() const {
  if (auto* v = std::get_if<VariantBool>(&value_)) return v->bits;
  mismatch();
}

}  // namespace kel::com
