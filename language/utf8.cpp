#include "language/utf8.h"

#include <cstdint>
#include <cstdio>

namespace kel::language {

namespace {

// The length of the sequence `lead` starts, 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t invalidUtf8At(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || i + length > text.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if (!continuation(static_cast<unsigned char>(text[i + k]))) return i;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    // Overlong three- and four-byte forms, UTF-16 surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
      return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

std::string characterName(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead >= 0x21 && lead < 0x7F) return std::string{'\'', text.front(), '\''};
  std::size_t length = sequenceLength(lead);
  if (length == 0 || length > text.size()) length = 1;
  std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (text[k] & 0x3F);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
  if (lead < 0x80) return code;  // a control character: only its number says what it is
  return "\"" + std::string(text.substr(0, length)) + "\" (" + code + ")";
}

}  // namespace kel::language
