#include "editor/line_calls.h"

#include "language/compile.h"

namespace kel::editor {

std::vector<std::string> lineCalls(std::string_view line) {
  const language::Compiled compiled = language::compileLine(line);
  std::vector<std::string> shown;
  for (const language::Diagnostic& fault : compiled.diagnostics)
    shown.push_back(std::string(language::severityWord(fault.severity)) + ": " + fault.message);
  if (!compiled.ok()) return shown;
  for (const language::Call& call : compiled.calls) shown.push_back(language::callText(call));
  return shown;
}

}  // namespace kel::editor
