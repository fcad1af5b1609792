#pragma once

#include <span>
#include <string_view>

#include "platform/console/standard_streams.h"

namespace kel::app {

// The window toolkit's own options, which go to the window: those that stand alone ("-reverse")
// and those that take a value ("-platform offscreen", "-style=fusion").
struct ToolkitOptions {
  std::span<const std::string_view> flags;
  std::span<const std::string_view> withValue;
};

// Whether the arguments ask for the command line rather than the window: anything but nothing
// at all or the toolkit's own options does, so that an option the program does not know, or a
// file with no option, is refused instead of opening the window.
bool wantsCommandLine(std::span<const std::string_view> args, const ToolkitOptions& toolkit = {});

// Does what the arguments (without the program's name) say, with no window and no display:
// --check, --calls, --run, --help, --version, read as parseCommandLine reads them. Results go to
// standard output, faults to standard error; every write to standard output is checked, and one
// that failed is said on standard error. Returns the exit code: 0 done, 1 a text with faults, a
// run that failed or output that could not be written, 2 wrong usage. The toolkit's own
// options among other arguments are wrong usage too: they only ever go to the window.
int runCommandLine(std::span<const std::string_view> args, console::StandardStreams& streams,
                   const ToolkitOptions& toolkit = {});

}  // namespace kel::app
