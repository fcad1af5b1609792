#pragma once

#include <string>
#include <string_view>

namespace kel::ui::win32 {

// The program's UTF-8 as the system's UTF-16 and back. Ill-formed input becomes U+FFFD rather
// than an error: these are texts to show, and a caption that shows oddly beats none.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace kel::ui::win32
