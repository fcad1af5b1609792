#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel::console {

// The arguments in `commandLine` (the whole line, as GetCommandLineW gives it), split as the
// system splits them for every program, without the program's own name, each in UTF-8 as the
// rest of the program takes text. Throws kel::Error when the system cannot split it.
std::vector<std::string> commandLineArguments(std::wstring_view commandLine);

}  // namespace kel::console
