#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "language/diagnostic.h"

namespace kel::language {

// A line of a program text that holds code, as the translation needs it.
struct SourceLine {
  int number = 1;         // 1-based
  int indent = 0;         // leading tabs or spaces, each one column
  char blank = ' ';       // what the indentation is made of, when it is one kind: ' ' or '\t'
  std::string_view code;  // after the indentation, without comment, line end or trailing blanks
  bool readable = true;   // false when the line is no valid UTF-8 (a diagnostic says so)
  // false when the indentation itself is at fault (a diagnostic says so): it mixes tabs and
  // spaces, or is not of the kind the text's other lines use, so its depth cannot be told.
  bool indentKnown = true;
};

// Calls `each` for every line of `text` that holds code, in order, until it returns false.
// Blank lines and comments ("#" to the end of the line) are left out; LF and CRLF both end a
// line; a UTF-8 byte-order mark at the start is skipped. The faults of the text itself go to
// `diagnostics`: invalid UTF-8, indentation that mixes tabs and spaces (the kind most of the
// text's indented lines use is the text's, so only the others are faults). A text that holds a NUL
// byte is binary: it gets one diagnostic, no line is handed out, and the result is false.
bool forEachSourceLine(std::string_view text, std::vector<Diagnostic>& diagnostics,
                       const std::function<bool(const SourceLine&)>& each);

}  // namespace kel::language
