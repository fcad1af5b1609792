/*
 * Reads and compiles a program file, then answers whether its text is sound or prints the calls it
 * becomes. Both commands go through compiledFile, which has already written the reason when it
 * returns nothing, so they add no message of their own.
 */
#include "app/program_commands.h"

#include <ostream>

#include "app/program.h"
#include "language/compile.h"
#include "language/program_file.h"

namespace kel::app {

std::optional<language::Compiled> compiledFile(const std::string& path, std::ostream& errors) {
  std::string text;
  try {
    text = language::readProgramFile(path);
  } catch (const language::ProgramFileError& error) {
    errors << kProgramTitle << ": " << error.what() << '\n';
    return std::nullopt;
  }
  language::Compiled compiled = language::compile(text);
  // Written before the verdict below, so several diagnostics come out in one go.
  for (const language::Diagnostic& diagnostic : compiled.diagnostics) {
    errors << language::diagnosticText(path, diagnostic) << '\n';
  }
  if (!compiled.ok()) return std::nullopt;
  return compiled;
}

bool checkProgramFile(const std::string& path, std::ostream& errors) {
  return compiledFile(path, errors).has_value();
}

bool printCalls(const std::string& path, std::ostream& out, std::ostream& errors) {
  const auto compiled = compiledFile(path, errors);
  if (!compiled) return false;
  for (const language::Call& call : compiled->calls) out << language::callText(call) << '\n';
  return true;
}

}  // namespace kel::app
