#include "editor/code_colours.h"

#include "language/highlight.h"

namespace kel::editor {

namespace {

// The language counts bytes; the editor counts characters.
int characters(std::string_view line, int byteColumn) {
  return ui::characterColumn(line, byteColumn);
}

}  // namespace

std::vector<ui::TextSpan> lineColours(std::string_view line) {
  std::vector<ui::TextSpan> spans;
  for (const language::Span& span : language::highlightLine(line).spans) {
    view::Color colour;
    switch (span.kind) {
      case language::SpanKind::command:
        colour = kCodeColours.command;
        break;
      case language::SpanKind::number:
        colour = kCodeColours.number;
        break;
      case language::SpanKind::variable:
      case language::SpanKind::input:
        colour = kCodeColours.value;
        break;
      case language::SpanKind::comment:
        colour = kCodeColours.comment;
        break;
      case language::SpanKind::word:
        continue;  // the text's own colour
    }
    const int from = characters(line, span.column);
    spans.push_back({from, characters(line, span.column + span.length) - from, colour, false});
  }
  return spans;
}

std::vector<ui::TextMark> lineMarks(std::string_view line, int number,
                                    std::span<const language::Diagnostic> diagnostics) {
  std::vector<ui::TextMark> marks;
  for (const language::FaultSpan& fault : language::highlightLine(line, diagnostics).faults) {
    const bool error = fault.severity == language::Severity::error;
    const int from = characters(line, fault.column);
    marks.push_back({{number, from},
                     std::max(characters(line, fault.column + fault.length) - from, 1),
                     error ? kCodeColours.error : kCodeColours.warning,
                     std::string(language::severityWord(fault.severity)) + ": " + fault.message});
  }
  return marks;
}

}  // namespace kel::editor
