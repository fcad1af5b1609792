#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error/error.h"

namespace kel::app {

// What the command line is asked to do.
enum class Mode { check, calls, run, help, version };

// A breakpoint asked for by --break LINE[:CONDITION].
struct BreakOption {
  std::string given;      // as the option was written, for what is said of it
  int line = 0;           // from 1
  std::string condition;  // in the language's words; empty: it always stops
};

// A run's options, as --run takes them.
struct RunOptions {
  double seconds = 10;
  std::optional<std::string> csv;     // where the outputs' and readings' history goes
  std::optional<std::string> inputs;  // what a person did to the inputs, to do again
  std::vector<int> tasks;             // the tasks to start, in the order of their numbers; all
                                      // the text describes when empty
  bool trace = false;                 // print every call the brick received
  std::vector<BreakOption> breaks;    // run under the debugger until one is about to run
  bool lines = false;                 // print each line as it runs
};

// A run longer than an hour of virtual time would take minutes for a task that never waits.
inline constexpr double kMaxRunSeconds = 3600;

// The name that stands for standard input in the place of a file to read, and for standard
// output in the place of a file to write; and what diagnostics call standard input.
inline constexpr std::string_view kStandardStream = "-";
inline constexpr std::string_view kStandardInputName = "<stdin>";

struct CommandRequest {
  Mode mode = Mode::help;
  std::vector<std::string> files;  // the operands: program files
  RunOptions run;
};

// Arguments that do not make a request. what() is the problem, as "Kelmora: ..." goes on.
class UsageError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Reads the arguments (without the program's name) as GNU programs do: options and operands in
// any order, "--" ends the options, "--opt=value" is "--opt value", "-h" is "--help", and a
// lone "-" is an operand. An unknown or repeated option, an option of another mode, a missing
// or ill-formed value, a file-name value that looks like an option, or an operand too many or
// too few throws UsageError. --help and --version, like GNU's, outdo everything else given.
CommandRequest parseCommandLine(std::span<const std::string_view> args);

}  // namespace kel::app
