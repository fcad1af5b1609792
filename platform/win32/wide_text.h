#pragma once

#include <string>
#include <string_view>

namespace kel {

// The program's UTF-8 as the system's UTF-16 and back, for every Windows part of the program.
// Ill-formed input becomes U+FFFD rather than an error: these texts are shown or handed to the
// system, and a caption or a reason that reads oddly beats none.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace kel
