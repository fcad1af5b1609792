#include "language/source_lines.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "language/utf8.h"
#include "platform/text/translate.h"

namespace kel::language {

namespace {

// The inner cast keeps a byte above 0x7F from being sign-extended where char is signed, which
// would print more than two digits.
std::string hexByte(char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(byte)));
  return text;
}

SourcePosition positionOf(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t start = before.rfind('\n');
  const std::size_t column = start == std::string_view::npos ? offset + 1 : offset - start;
  return {static_cast<int>(line), static_cast<int>(column)};
}

// What a line's indentation is made of. The panel marks the command a running task is at with
// "> " in place of two spaces.
struct Leading {
  std::size_t marker = 0;  // 2 after "> "
  std::size_t end = 0;     // where the code starts
  bool spaces = false;
  bool tabs = false;
};

Leading leadingOf(std::string_view code) {
  Leading leading;
  leading.marker = code.starts_with("> ") ? 2 : 0;
  leading.end = std::min(code.find_first_not_of(" \t", leading.marker), code.size());
  const std::string_view blanks = code.substr(leading.marker, leading.end - leading.marker);
  leading.spaces = leading.marker > 0 || blanks.find(' ') != std::string_view::npos;
  leading.tabs = blanks.find('\t') != std::string_view::npos;
  return leading;
}

// The kind of indentation most indented lines of `text` use, ' ' or '\t' (the first seen among
// equals, 0 for none), and the first line that uses it: the lines of the other kind are the
// faults, not all the lines after the first one that happened to differ.
std::pair<char, int> textIndentation(std::string_view text) {
  int spaceLines = 0, tabLines = 0, firstSpaces = 0, firstTabs = 0;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || (line[0] != ' ' && line[0] != '\t' && !line.starts_with("> "))) continue;
    const Leading leading = leadingOf(line);
    if (leading.end == line.size() || line[leading.end] == '#' || line[leading.end] == '\r') {
      continue;  // blank or only a comment
    }
    if (leading.spaces == leading.tabs) continue;
    int& count = leading.tabs ? tabLines : spaceLines;
    int& first = leading.tabs ? firstTabs : firstSpaces;
    ++count;
    if (first == 0) first = number;
  }
  if (spaceLines == 0 && tabLines == 0) return {0, 0};
  const bool tabs = tabLines > spaceLines || (tabLines == spaceLines && firstTabs < firstSpaces);
  return tabs ? std::pair{'\t', firstTabs} : std::pair{' ', firstSpaces};
}

}  // namespace

bool forEachSourceLine(std::string_view text, std::vector<Diagnostic>& diagnostics,
                       const std::function<bool(const SourceLine&)>& each) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    diagnostics.push_back(
        {positionOf(text, nul),
         std::string(
             text::tr("the text holds a NUL byte: this is a binary file, not a program text"))});
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto [style, styleLine] = textIndentation(text);
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);

    SourceLine source;
    source.number = number;
    if (const std::size_t bad = invalidUtf8At(line); bad != std::string_view::npos) {
      diagnostics.push_back(
          {{number, static_cast<int>(bad) + 1},
           text::format(text::tr("invalid UTF-8 (byte %1$s): a program text is written in UTF-8"),
                        hexByte(line[bad]))});
      source.readable = false;
    }
    const std::size_t hash = line.find('#');
    std::string_view code = line.substr(0, hash);
    const std::size_t last = code.find_last_not_of(" \t\r");
    if (last == std::string_view::npos) continue;  // blank or only a comment
    code = code.substr(0, last + 1);
    const Leading leading = leadingOf(code);
    source.indent = static_cast<int>(leading.end);
    source.code = code.substr(leading.end);
    source.blank = leading.tabs ? '\t' : ' ';
    if (leading.spaces && leading.tabs) {
      diagnostics.push_back(
          {{number, 1},
           std::string(text::tr("the indentation mixes tabs and spaces: use one of them"))});
      source.indentKnown = false;
    } else if ((leading.spaces || leading.tabs) && (leading.tabs ? '\t' : ' ') != style) {
      diagnostics.push_back(
          {{number, 1},
           text::format(leading.tabs
                            ? text::tr("indented with tabs, but line %1$s is indented with "
                                       "spaces: use one of them")
                            : text::tr("indented with spaces, but line %1$s is indented "
                                       "with tabs: use one of them"),
                        styleLine)});
      source.indentKnown = false;
    }
    if (!each(source)) break;
  }
  return true;
}

}  // namespace kel::language
