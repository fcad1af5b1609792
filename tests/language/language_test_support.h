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

// The diagnostics as "LINE:COL: MESSAGE", one per line.
inline std::string diagnosticsText(const Compiled& compiled) {
  std::string text;
  for (const Diagnostic& d : compiled.diagnostics) {
    text += std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " + d.message + "\n";
  }
  return text;
}

// What a text without headings becomes around its commands: task 0 of program 3.
inline std::string inTask0(std::string_view body) {
  return "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\n" + std::string(body) +
         "CloseTaskBlock()\n";
}

}  // namespace kel::language::test
