#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kel::app {

// Where a file the command line writes goes.
enum class OutputPlace {
  standardOutput,  // written through the stream, appended where it appends (`>> log.txt`)
  standardError,
  named,  // the file of that name, replaced whole; or the pipe or device, written as it is
};

// A file the run reads ("-" for standard input), and what it is.
struct ReadFile {
  enum class Kind { programText, inputsFile };
  std::string path;
  Kind kind = Kind::programText;
};

// Where `path`, given to `option`, goes: "-", and any name of the file that standard output
// writes to already (/dev/stdout, the log it is appended to), is standard output; any name of
// standard error's is standard error; anything else is the file, pipe or device of that name.
// Throws UsageError, before anything is written, when it is one of `reads`, which writing would
// take the place of.
OutputPlace outputPlace(std::string_view option, const std::string& path,
                        std::span<const ReadFile> reads);

}  // namespace kel::app
