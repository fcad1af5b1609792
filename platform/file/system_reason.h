#pragma once

#include <string>

namespace kel::file {

// The system's words for the failure `code` of a file operation (an errno value; on Windows a
// system error code), as a part of a sentence: no full stop or line break at its end. In the
// language the program speaks where the system has its words in it (the C library's
// translations and the locale installed; Windows' own texts), else in English.
std::string systemReason(int code);

// The same for an errno value of the C library on every system (on Windows its runtime's).
std::string errnoReason(int value);

}  // namespace kel::file
