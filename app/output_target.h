#pragma once

#include <span>
#include <string>

namespace kel::app {

// Where a file the command line writes goes.
enum class OutputPlace {
  standardOutput,  // written through the stream, appended where it appends (`>> log.txt`)
  standardError,
  named,  // the file of that name, replaced whole; or the pipe or device, written as it is
};

// Where `path` goes: "-", and any name of the file that standard output writes to already
// (/dev/stdout, the log it is appended to), is standard output; any name of standard error's is
// standard error; anything else is the file, pipe or device of that name. Throws UsageError,
// before anything is written, when it is one of `reads`, the files the run reads ("-" for
// standard input), which writing would take the place of; `readsNamed` says what each is.
OutputPlace outputPlace(const std::string& option, const std::string& path,
                        std::span<const std::string> reads,
                        std::span<const std::string> readsNamed);

}  // namespace kel::app
