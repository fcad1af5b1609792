#include "app/program_commands.h"

#include <ostream>

#include "app/program.h"
#include "language/compile.h"
#include "language/program_file.h"
#include "platform/text/translate.h"

namespace kel::app {

std::string usageLine(std::string_view problem) {
  return text::format(text::tr("%1$s: %2$s (see kelmora --help)"), kProgramTitle, problem);
}

std::string textName(const std::string& path) {
  return path == kStandardStream ? std::string(kStandardInputName) : path;
}

std::optional<ProgramFile> readProgram(const std::string& path, console::StandardStreams& streams) {
  std::ostream& errors = streams.errors();
  const std::string name = textName(path);
  std::string text;
  try {
    // Without a window to hang, a FIFO or /dev/stdin is read as a Unix tool reads it.
    text = path == kStandardStream ? language::readProgramText(streams.in(), name)
                                   : language::readProgramFile(path, file::Streams::taken);
  } catch (const language::ProgramFileError& error) {
    errors << kProgramTitle << ": " << text::said(error) << '\n';
    return std::nullopt;
  }
  language::Compiled compiled = language::compile(text);
  for (const language::Diagnostic& diagnostic : compiled.diagnostics) {
    errors << language::diagnosticText(name, diagnostic) << '\n';
  }
  if (!compiled.ok()) return std::nullopt;
  return ProgramFile{std::move(text), std::move(compiled)};
}

std::optional<language::Compiled> compiledFile(const std::string& path,
                                               console::StandardStreams& streams) {
  std::optional<ProgramFile> read = readProgram(path, streams);
  if (!read) return std::nullopt;
  return std::move(read->compiled);
}

bool checkProgramFile(const std::string& path, console::StandardStreams& streams) {
  return compiledFile(path, streams).has_value();
}

bool printCalls(const std::string& path, console::StandardStreams& streams) {
  const auto compiled = compiledFile(path, streams);
  if (!compiled) return false;
  for (const language::Call& call : compiled->calls) {
    streams.out() << language::callText(call) << '\n';
  }
  return true;
}

}  // namespace kel::app
