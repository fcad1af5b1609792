#include "app/inputs_file.h"

#include <ostream>

#include "app/command_options.h"
#include "app/program.h"
#include "app/program_commands.h"
#include "platform/file/read_file.h"

namespace kel::app {

namespace {

// An inputs file of a person's whole hour at the panel stays far below it.
constexpr std::size_t kMaxInputsFileBytes = 16u << 20;

// What a person is told, after the file's name.
std::string readFault(const file::ReadError& error) {
  switch (error.why()) {
    case file::ReadError::Why::notAFile:
      return "not an inputs file (not a regular file)";
    case file::ReadError::Why::tooLarge:
      return "too large for an inputs file (more than " +
             std::to_string(kMaxInputsFileBytes >> 20) + " MB)";
    case file::ReadError::Why::unreadable:
      break;
  }
  return std::string("cannot read it: ") + error.what();
}

}  // namespace

std::optional<std::vector<sim::InputChange>> readInputsFile(const std::string& path,
                                                            console::StandardStreams& streams) {
  const std::string name = textName(path);
  std::ostream& errors = streams.errors();
  std::string text;
  try {
    text = path == kStandardStream
               ? file::readWhole(streams.in(), kMaxInputsFileBytes)
               : file::readWholeFile(path, kMaxInputsFileBytes, file::Streams::taken);
  } catch (const file::ReadError& error) {
    errors << kProgramTitle << ": " << name << ": " << readFault(error) << '\n';
    return std::nullopt;
  }
  try {
    return sim::readInputChangesCsv(text);
  } catch (const sim::InputsFileError& error) {
    errors << name << ":" << error.line() << ": error: " << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace kel::app
