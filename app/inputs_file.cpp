#include "app/inputs_file.h"

#include <ostream>

#include "app/command_options.h"
#include "app/program.h"
#include "app/program_commands.h"
#include "platform/file/read_file.h"
#include "platform/text/diagnostic_line.h"
#include "platform/text/translate.h"

namespace kel::app {

namespace {

// An inputs file of a person's whole hour at the panel stays far below it.
constexpr std::size_t kMaxInputsFileBytes = 16u << 20;

// What a person is told, after the file's name.
std::string readFault(const file::ReadError& error) {
  switch (error.why()) {
    case file::ReadError::Why::notAFile:
      return std::string(text::tr("not an inputs file (not a regular file)"));
    case file::ReadError::Why::tooLarge:
      return text::format(text::tr("too large for an inputs file (more than %1$s MB)"),
                          kMaxInputsFileBytes >> 20);
    case file::ReadError::Why::unreadable:
      break;
  }
  return text::format(text::tr("cannot read it: %1$s"), text::said(error));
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
    errors << text::diagnosticLine(name, error.line(), text::Severity::error, text::said(error))
           << '\n';
    return std::nullopt;
  }
}

}  // namespace kel::app
