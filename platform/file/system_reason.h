#pragma once

#include <string>

namespace kel::file {

// The system's words for the failure `code` of a file operation (an errno value; on Windows a
// system error code), as a part of a sentence: no full stop or line break at its end.
std::string systemReason(int code);

}  // namespace kel::file
