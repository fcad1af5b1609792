#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kel::language {

// Where the first byte of `text` is that is not part of well-formed UTF-8 (a stray continuation
// byte, a cut-off or overlong sequence, a surrogate, beyond U+10FFFF), or npos.
std::size_t invalidUtf8At(std::string_view text);

// The character `text` starts with, as a message names it: "'%'", or for one beyond ASCII the
// character with its code point, "\"é\" (U+00E9)". `text` is well-formed UTF-8 and not empty.
std::string characterName(std::string_view text);

}  // namespace kel::language
