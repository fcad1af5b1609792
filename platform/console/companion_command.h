#pragma once

#include <string>
#include <string_view>

namespace kel::console {

// The command line that starts `program` with the arguments of `ownLine` (the whole line of the
// process, as GetCommandLineW gives it): the program's own name in quotes, then everything after
// the first argument exactly as it was typed, so that the program splits its arguments as it
// would have had it been started itself. The first argument runs to the next quote when it
// starts with one, else to the first blank, as the system reads a program's name.
std::wstring companionCommandLine(std::wstring_view ownLine, std::wstring_view program);

// Whether `ownLine` holds anything after the first argument but blanks.
bool hasArguments(std::wstring_view ownLine);

}  // namespace kel::console
