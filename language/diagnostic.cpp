#include "language/diagnostic.h"

#include <algorithm>

#include "platform/text/diagnostic_line.h"

namespace kel::language {

namespace {

text::Severity grade(Severity severity) {
  return severity == Severity::warning ? text::Severity::warning : text::Severity::error;
}

}  // namespace

bool hasError(std::span<const Diagnostic> diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::error; });
}

std::string_view severityWord(Severity severity) {
  return text::severityWord(grade(severity));
}

std::string diagnosticText(std::string_view file, const Diagnostic& diagnostic) {
  return text::diagnosticLine(file, diagnostic.at.line, diagnostic.at.column,
                              grade(diagnostic.severity), diagnostic.message);
}

}  // namespace kel::language
