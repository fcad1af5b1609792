/*
 * Walks a text line by line and hands each line that holds code to a callback, with its comment,
 * indentation and trailing blanks taken off. Bad UTF-8 and inconsistent indentation are added to
 * diagnostics on the way, and the line is still passed on, so the caller can go on following the
 * blocks. A NUL byte anywhere ends the work before the first callback.
 */
#include "language/source_lines.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "language/utf8.h"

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

}  // namespace

bool forEachSourceLine(std::string_view text, std::vector<Diagnostic>& diagnostics,
                       const std::function<bool(const SourceLine&)>& each) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    diagnostics.push_back({positionOf(text, nul),
                           "the text holds a NUL byte: this is a binary file, not a program text"});
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  char style = 0;  // the indentation the text began with: ' ' or '\t'
  int styleLine = 0;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);

    SourceLine source{number, 0, {}, true};
    // Checked before the comment is cut off, so a bad byte inside a comment is a fault too.
    if (const std::size_t bad = invalidUtf8At(line); bad != std::string_view::npos) {
      diagnostics.push_back(
          {{number, static_cast<int>(bad) + 1},
           "invalid UTF-8 (byte " + hexByte(line[bad]) + "): a program text is written in UTF-8"});
      source.readable = false;
    }
    const std::size_t hash = line.find('#');
    std::string_view code = line.substr(0, hash);
    const std::size_t last = code.find_last_not_of(" \t\r");
    if (last == std::string_view::npos) continue;  // blank or only a comment
    code = code.substr(0, last + 1);
    // The panel marks the command a running task is at with "> " in place of two spaces.
    const std::size_t marker = code.starts_with("> ") ? 2 : 0;
    // The marker counts towards the indentation, so a line keeps its depth when "> " replaces two
    // spaces: ">   x" and "    x" both give 4. A tab counts as one character.
    const std::size_t indent = std::min(code.find_first_not_of(" \t", marker), code.size());
    const std::string_view leading = code.substr(marker, indent - marker);
    source.indent = static_cast<int>(indent);
    source.code = code.substr(indent);
    const bool spaces = marker > 0 || leading.find(' ') != std::string_view::npos;
    const bool tabs = leading.find('\t') != std::string_view::npos;
    if (spaces && tabs) {
      diagnostics.push_back(
          {{number, 1}, "the indentation mixes tabs and spaces: use one of them"});
    } else if (spaces || tabs) {
      const char used = tabs ? '\t' : ' ';
      // The first line indented purely with one kind sets the style for the text; a line that
      // mixes both is reported above and sets nothing.
      if (style == 0) {
        style = used;
        styleLine = number;
      } else if (used != style) {
        diagnostics.push_back({{number, 1},
                               std::string("indented with ") + (tabs ? "tabs" : "spaces") +
                                   ", but line " + std::to_string(styleLine) +
                                   " is indented with " + (tabs ? "spaces" : "tabs") +
                                   ": use one of them"});
      }
    }
    // A callback that stops the walk still leads to true; false is kept for a text with a NUL
    // byte.
    if (!each(source)) break;
  }
  return true;
}

}  // namespace kel::language
