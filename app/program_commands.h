#pragma once

#include <optional>
#include <string>

#include "app/command_options.h"
#include "language/compile.h"
#include "platform/console/standard_streams.h"

namespace kel::app {

// What the command line does with one program file, or with standard input for "-" (called
// "<stdin>" then). Every fault of the text goes to standard error as
// "FILE:LINE:COL: error: MESSAGE"; a file that cannot be read as "Kelmora: FILE: why".

// A problem with the command line as the one line that says it: "Kelmora: PROBLEM (see kelmora
// --help)", in the user's language.
std::string usageLine(std::string_view problem);

// The name the text goes by in what is said of it.
std::string textName(const std::string& path);

// A program text as read, and compiled.
struct ProgramFile {
  std::string text;
  language::Compiled compiled;
};
// The text read and compiled, or nothing after its faults went to standard error.
std::optional<ProgramFile> readProgram(const std::string& path, console::StandardStreams& streams);
std::optional<language::Compiled> compiledFile(const std::string& path,
                                               console::StandardStreams& streams);
// True when the text is sound.
bool checkProgramFile(const std::string& path, console::StandardStreams& streams);
// Prints the calls the text becomes, one per line; false (and nothing printed) for a faulty text.
bool printCalls(const std::string& path, console::StandardStreams& streams);

// Downloads the text to a simulated brick of its own, starts the tasks `options` names (every
// task the text describes when it names none), in the order of their numbers, and runs the
// brick for `options.seconds` of virtual time, as fast as it goes, replaying what a person did
// to the inputs. Then says which tasks ended with outputs on. Returns the exit code.
int runProgramFile(const std::string& path, const RunOptions& options,
                   console::StandardStreams& streams);

}  // namespace kel::app
