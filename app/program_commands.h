#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "language/compile.h"

namespace kel::app {

// What the command line does with one program file. Every fault of the file goes to `errors`
// as "FILE:LINE:COL: error: MESSAGE"; a file that cannot be read as "kelmora: FILE: why".

// The file's text compiled, or nothing after its faults went to `errors`.
std::optional<language::Compiled> compiledFile(const std::string& path, std::ostream& errors);
// True when the text is sound.
bool checkProgramFile(const std::string& path, std::ostream& errors);
// Prints the calls the text becomes, one per line; false (and nothing printed) for a faulty text.
bool printCalls(const std::string& path, std::ostream& out, std::ostream& errors);

// A run longer than an hour of virtual time would take minutes for a task that never waits.
inline constexpr double kMaxRunSeconds = 3600;

struct RunOptions {
  double seconds = 10;
  std::optional<std::string> csv;  // where the outputs' and readings' history goes
  bool trace = false;              // print every call the brick receives
};

// Downloads the text to a simulated brick of its own, starts task 0 (or, when the text has no
// task 0, its first task) and runs the
// brick for `options.seconds` of virtual time, as fast as it goes. Returns the exit code.
int runProgramFile(const std::string& path, const RunOptions& options, std::ostream& out,
                   std::ostream& errors);

}  // namespace kel::app
