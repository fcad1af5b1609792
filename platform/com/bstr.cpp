#include "platform/com/bstr.h"

#include <cstdint>

#include "platform/com/errors.h"
#include "platform/com/result.h"

namespace kel::com {

namespace {

[[noreturn]] void illFormed() {
  throw SystemError(hr::invalidArg, Message("The text is not valid UTF-8."));
}

}  // namespace

Bstr Bstr::fromUtf8(std::string_view utf8) {
  std::u16string out;
  // The byte count is an upper bound, since no sequence yields more UTF-16 units than it has
  // bytes.
  out.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  // Checks the bound before reading, so a sequence cut off by the end of the text throws instead
  // of reading past it.
  auto continuation = [&](std::size_t at) -> std::uint32_t {
    if (at >= n) illFormed();
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if ((byte & 0xC0) != 0x80) illFormed();
    return byte & 0x3F;
  };
  while (i < n) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
      i += 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      cp = ((lead & 0x1Fu) << 6) | continuation(i + 1);
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      cp = ((lead & 0x0Fu) << 12) | (continuation(i + 1) << 6) | continuation(i + 2);
      if (cp < 0x800) illFormed();  // overlong
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      cp = ((lead & 0x07u) << 18) | (continuation(i + 1) << 12) | (continuation(i + 2) << 6) |
           continuation(i + 3);
      if (cp < 0x10000 || cp > 0x10FFFF) illFormed();
      i += 4;
    } else {
      illFormed();
    }
    // Above the 16-bit range a code point becomes a surrogate pair: U+1F600 less 0x10000 is
    // 0xF600, giving 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return Bstr(std::move(out));
}

std::string Bstr::toUtf8() const {
  std::string out;
  out.reserve(units_.size());
  for (std::size_t i = 0; i < units_.size(); ++i) {
    std::uint32_t cp = units_[i];
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    // Only a high surrogate directly followed by a low one is joined; the extra increment then
    // skips the second unit. Otherwise the unit falls through to the three-byte branch, so a lone
    // 0xD800 becomes ED A0 80.
    if (high && i + 1 < units_.size() && units_[i + 1] >= 0xDC00 && units_[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units_[i + 1] - 0xDC00u);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace kel::com
