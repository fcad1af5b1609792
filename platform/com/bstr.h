#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kel::com {

// A length-prefixed UTF-16 string: it may hold embedded NULs and is never altered on the way.
// Short strings (up to seven units) live inside the object, so the output lists the program
// sends cost no heap allocation.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string units) : units_(std::move(units)) {}
  explicit Bstr(std::u16string_view units) : units_(units) {}

  // From UTF-8. Ill-formed UTF-8 throws SystemError(invalidArg). An encoded surrogate (the form
  // toUtf8 gives a lone surrogate) is accepted, so every Bstr survives a round trip.
  static Bstr fromUtf8(std::string_view utf8);
  // To UTF-8; a lone surrogate is written in the generalised three-byte form.
  std::string toUtf8() const;

  std::u16string_view units() const noexcept { return units_; }
  std::size_t length() const noexcept { return units_.size(); }
  bool empty() const noexcept { return units_.empty(); }

  friend bool operator==(const Bstr&, const Bstr&) = default;

 private:
  std::u16string units_;
};

}  // namespace kel::com
