#include "platform/text/diagnostic_line.h"

#include "platform/text/translate.h"

namespace kel::text {

std::string_view severityWord(Severity severity) {
  // TRANSLATORS: the grades of a diagnostic, after its place ("loop.txt:4:3: error: ..."): the
  // words the GNU compilers use in your language.
  const std::string_view error = trc("diagnostic", "error");
  // TRANSLATORS: see "error".
  const std::string_view warning = trc("diagnostic", "warning");
  // TRANSLATORS: see "error".
  const std::string_view note = trc("diagnostic", "note");
  switch (severity) {
    case Severity::warning:
      return warning;
    case Severity::note:
      return note;
    case Severity::error:
      break;
  }
  return error;
}

namespace {

std::string said(std::string place, Severity severity, std::string_view message) {
  place += ": ";
  place += severityWord(severity);
  place += ": ";
  place += message;
  return place;
}

}  // namespace

std::string diagnosticLine(std::string_view file, int line, int column, Severity severity,
                           std::string_view message) {
  return said(std::string(file) + ':' + std::to_string(line) + ':' + std::to_string(column),
              severity, message);
}

std::string diagnosticLine(std::string_view file, int line, Severity severity,
                           std::string_view message) {
  return said(std::string(file) + ':' + std::to_string(line), severity, message);
}

}  // namespace kel::text
