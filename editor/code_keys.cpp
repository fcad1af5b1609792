#include "editor/code_keys.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "language/block_heading.h"

namespace kel::editor {

namespace {

using ui::TextEdit;
using ui::TextPosition;
using ui::TextSelection;

// What one line gets: `removed` characters from `column` on give way to `inserted`.
struct LineChange {
  int column = 1;
  int removed = 0;
  std::string inserted;
};

std::size_t leadingBlanks(std::string_view line) {
  return std::min(line.find_first_not_of(" \t"), line.size());
}

bool blank(std::string_view line) {
  return leadingBlanks(line) == line.size();
}

// The lines a selection works on: every line it touches, but not a last line it only reaches at
// its very start (a selection of whole lines ends there).
std::pair<int, int> linesOf(TextSelection selection) {
  const TextPosition from = selection.from();
  TextPosition to = selection.to();
  if (to.line > from.line && to.column == 1) --to.line;
  return {from.line, to.line};
}

TextPosition moved(TextPosition at, const LineChange& change, bool keepLineStart) {
  if (keepLineStart && at.column == 1) return at;
  const int inserted = ui::characterCount(change.inserted);
  if (at.column >= change.column + change.removed) {
    at.column += inserted - change.removed;
  } else if (at.column > change.column) {
    at.column = change.column;
  }
  return at;
}

// The edit that changes lines `first` to `last` of `text` each as `change` says, one undo step;
// the selection stays on the same characters.
TextEdit changeLines(std::string_view text, TextSelection selection, int first, int last,
                     const std::function<LineChange(std::string_view line)>& change) {
  std::string block;
  std::vector<LineChange> changes;
  for (int line = first; line <= last; ++line) {
    const std::string_view was = ui::lineOf(text, line);
    LineChange made = change(was);
    const auto at = static_cast<std::size_t>(ui::byteColumn(was, made.column) - 1);
    const auto end = static_cast<std::size_t>(ui::byteColumn(was, made.column + made.removed) - 1);
    if (line > first) block += '\n';
    block += was.substr(0, std::min(at, was.size()));
    block += made.inserted;
    block += was.substr(std::min(end, was.size()));
    changes.push_back(std::move(made));
  }
  const TextPosition lastEnd{last, ui::characterCount(ui::lineOf(text, last)) + 1};
  // Selected whole lines stay selected whole, from the first line's start.
  const bool wholeLines = selection.from().line != selection.to().line;
  const auto place = [&](TextPosition at) {
    if (at.line < first || at.line > last) return at;
    return moved(at, changes[static_cast<std::size_t>(at.line - first)], wholeLines);
  };
  return TextEdit{
      {first, 1}, lastEnd, std::move(block), {place(selection.anchor), place(selection.caret)}};
}

int stepWidth(const std::string& step) {
  return step == "\t" ? 8 : static_cast<int>(step.size());
}

TextEdit indent(std::string_view text, TextSelection selection) {
  const auto [first, last] = linesOf(selection);
  const std::string step = indentStep(text);
  const bool oneLine = first == last;
  return changeLines(text, selection, first, last, [&](std::string_view line) {
    // A blank line among selected ones stays blank; the caret's own line takes the step.
    if (!oneLine && blank(line)) return LineChange{};
    return LineChange{1, 0, step};
  });
}

TextEdit unindent(std::string_view text, TextSelection selection) {
  const auto [first, last] = linesOf(selection);
  const int width = stepWidth(indentStep(text));
  return changeLines(text, selection, first, last, [&](std::string_view line) {
    if (line.starts_with('\t')) return LineChange{1, 1, {}};
    const auto spaces = static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
    return LineChange{1, std::min(spaces, width), {}};
  });
}

TextEdit newLine(std::string_view text, TextSelection selection) {
  const TextPosition caret = selection.from();
  const std::string_view line = ui::lineOf(text, caret.line);
  const auto column = static_cast<std::size_t>(ui::byteColumn(line, caret.column) - 1);
  const std::string_view before = line.substr(0, std::min(column, line.size()));
  std::string indentation(before.substr(0, leadingBlanks(before)));
  if (language::opensBlock(before)) indentation += indentStep(text);
  const TextPosition after{caret.line + 1, ui::characterCount(indentation) + 1};
  return TextEdit{selection.from(), selection.to(), "\n" + indentation, {after, after}};
}

std::optional<TextEdit> backspace(std::string_view text, TextSelection selection) {
  if (!selection.empty() || selection.caret.column <= 1) return std::nullopt;
  const std::string_view line = ui::lineOf(text, selection.caret.line);
  const int before = selection.caret.column - 1;
  const auto spaces = static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
  const std::string step = indentStep(text);
  if (before > spaces || step == "\t") return std::nullopt;
  const int width = stepWidth(step);
  // Back to the step before: from column 7 with two spaces a step, to column 5.
  const int remove = before % width == 0 ? width : before % width;
  const TextPosition to{selection.caret.line, selection.caret.column - remove};
  return TextEdit{to, selection.caret, {}, {to, to}};
}

}  // namespace

std::string indentStep(std::string_view text) {
  int fewest = std::numeric_limits<int>::max();
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (blank(line)) continue;
    if (line.front() == '\t') return "\t";
    const auto spaces = static_cast<int>(line.find_first_not_of(' '));
    // Spaces before a tab mix the two, which the check reports; they set no step.
    if (spaces > 0 && line[static_cast<std::size_t>(spaces)] != '\t')
      fewest = std::min(fewest, spaces);
  }
  return std::string(fewest == std::numeric_limits<int>::max() ? 2 : fewest, ' ');
}

std::optional<TextEdit> codeKey(ui::EditKey key, std::string_view text, TextSelection selection) {
  switch (key) {
    case ui::EditKey::tab:
      return indent(text, selection);
    case ui::EditKey::backtab:
      return unindent(text, selection);
    case ui::EditKey::enter:
      return newLine(text, selection);
    case ui::EditKey::backspace:
      return backspace(text, selection);
    case ui::EditKey::undo:
    case ui::EditKey::redo:
      break;
  }
  return std::nullopt;
}

TextEdit toggleComments(std::string_view text, TextSelection selection) {
  const auto [first, last] = linesOf(selection);
  std::size_t fewest = std::string_view::npos;
  bool allComments = true;
  for (int line = first; line <= last; ++line) {
    const std::string_view code = ui::lineOf(text, line);
    if (blank(code)) continue;
    fewest = std::min(fewest, leadingBlanks(code));
    allComments = allComments && code[leadingBlanks(code)] == '#';
  }
  // Only blank lines: the caret's line takes the comment sign.
  const bool nothing = fewest == std::string_view::npos;
  if (nothing) allComments = false;
  return changeLines(text, selection, first, last, [&](std::string_view line) {
    if (!nothing && blank(line)) return LineChange{};
    if (allComments) {
      const std::size_t sign = leadingBlanks(line);
      const bool space = sign + 1 < line.size() && line[sign + 1] == ' ';
      return LineChange{ui::characterCount(line.substr(0, sign)) + 1, space ? 2 : 1, {}};
    }
    const std::size_t at = nothing ? 0 : fewest;
    return LineChange{ui::characterCount(line.substr(0, std::min(at, line.size()))) + 1, 0, "# "};
  });
}

}  // namespace kel::editor
