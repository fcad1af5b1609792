#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "language/call.h"
#include "language/diagnostic.h"

namespace kel::language {

// Where a text puts its tasks when it names no slot, as the example buttons do.
inline constexpr int kDefaultProgram = 3;
inline constexpr int kDefaultTask = 0;

// What a program text becomes: the calls in the order they go to the control, or, when the
// text has errors, every fault found and no calls at all (a faulty text sends nothing). Warnings
// stand beside the calls and send as usual.
struct Compiled {
  std::vector<Call> calls;              // empty whenever an error is among the diagnostics
  std::vector<Diagnostic> diagnostics;  // errors and warnings, in the order of the text
  int program = kDefaultProgram;        // the program slot the text selects
  std::vector<int> tasks;               // the tasks it describes, in the order of the text
  int firstTask = kDefaultTask;         // tasks.front(), or kDefaultTask for a text without any
  std::vector<int> variables;  // the variables its tasks use, in the order of their numbers

  // No error: the calls are the text's, whatever warnings it has.
  bool ok() const { return !hasError(diagnostics); }
};

// Checks and translates a whole text: LF or CRLF line ends, UTF-8. Never throws for anything a
// text may hold; the time it takes grows with the text's length only, whatever its nesting.
Compiled compile(std::string_view text);

// The calls line `line` (1-based) of a compiled text became, in their order: for a block's first
// line its opening and its closing call. Empty for a line that sends nothing (a blank line, a
// comment) and for any line of a faulty text.
std::vector<Call> callsOfLine(const Compiled& compiled, int line);

// The diagnostics of line `line` (1-based), in the order of their columns.
std::span<const Diagnostic> diagnosticsOfLine(const Compiled& compiled, int line);

// What one line says on its own, without the text around it: the calls of the command it holds
// (a block's opening and closing call; a task heading's OpenTaskBlock and CloseTaskBlock) and its
// faults and warnings, at line 1. Indentation and nesting are not judged. Cheap enough to run on
// every key.
Compiled compileLine(std::string_view line);

}  // namespace kel::language
