#include "language/diagnostic.h"

#include <algorithm>

namespace kel::language {

bool hasError(std::span<const Diagnostic> diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::error; });
}

std::string_view severityWord(Severity severity) {
  return severity == Severity::warning ? "warning" : "error";
}

std::string diagnosticText(std::string_view file, const Diagnostic& diagnostic) {
  std::string text(file);
  text +=
      ':' + std::to_string(diagnostic.at.line) + ':' + std::to_string(diagnostic.at.column) + ": ";
  text += severityWord(diagnostic.severity);
  text += ": " + diagnostic.message;
  return text;
}

}  // namespace kel::language
