#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kel::app {

// Whether the arguments ask for the command line rather than the window: the first one is an
// option of ours ("--check", "--help", ... or any other "--" word, which is then refused). The
// toolkit's own single-dash options still go to the window.
bool wantsCommandLine(std::span<const std::string_view> args);

// Does what the arguments (without the program's name) say, with no window and no display:
// --check, --calls, --run, --help, --version. Writes results to `out`, faults to `errors`.
// Returns the exit code: 0 done, 1 a text with faults or a run that failed, 2 wrong usage.
int runCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& errors);

}  // namespace kel::app
