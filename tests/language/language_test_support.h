#pragma once

#include <string>
#include <string_view>

#include "language/compile.h"

namespace kel::language::test {

// The calls as one line each, "OpenRepeatBlock(2, 5)", so that a table row reads like a trace.
inline std::string callsText(const Compiled& compiled) {
  std::string text;
  for (const Call& call : compiled.calls) text += callText(call) + "\n";
  return text;
}

// The diagnostics as "LINE:COL: MESSAGE" for an error and "LINE:COL: warning: MESSAGE", one per
// line; only the errors when `errorsOnly`.
inline std::string diagnosticsText(const Compiled& compiled, bool errorsOnly = false) {
  std::string text;
  for (const Diagnostic& d : compiled.diagnostics) {
    const bool warning = d.severity == Severity::warning;
    if (warning && errorsOnly) continue;
    text += std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " +
            (warning ? "warning: " : "") + d.message + "\n";
  }
  return text;
}

// What keeps a text from being sent.
inline std::string errorsText(const Compiled& compiled) {
  return diagnosticsText(compiled, true);
}

// What a text without headings becomes around its commands: task 0 of program 3.
inline std::string inTask0(std::string_view body) {
  return "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\n" + std::string(body) +
         "CloseTaskBlock()\n";
}

}  // namespace kel::language::test
