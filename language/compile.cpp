#include "language/compile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "language/block_translator.h"
#include "language/brick_codes.h"
#include "language/source_lines.h"
#include "language/statement.h"

namespace kel::language {

namespace {

using brick_interface::Op;

// Past this many faults a text is most likely not a program at all; more would only bury the
// first ones.
constexpr std::size_t kMaxDiagnostics = 100;

}  // namespace

Compiled compile(std::string_view text) {
  std::vector<Diagnostic> diagnostics;
  BlockTranslator translator(diagnostics);
  bool stopped = false;
  const bool isText = forEachSourceLine(text, diagnostics, [&](const SourceLine& line) {
    if (diagnostics.size() > kMaxDiagnostics) {
      stopped = true;
      return false;
    }
    if (!line.readable) {
      translator.placeUnreadable(line.indent, line.number);
      return true;
    }
    const std::optional<Statement> s =
        parseStatement(line.code, line.number, line.indent + 1, diagnostics);
    if (s && s->kind == Statement::Kind::note) {
      // A note stands outside the program's blocks and leaves them as they are.
    } else if (s) {
      translator.place(*s, line.indent, line.number, line.indent + 1);
    } else {
      translator.placeUnreadable(line.indent, line.number);
    }
    return true;
  });
  if (isText && !stopped) translator.finish();
  Compiled compiled = std::move(translator).result();
  // The size of a task is judged at its end, after the faults of its lines.
  std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const auto& a, const auto& b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  if (diagnostics.size() > kMaxDiagnostics) {
    // Where the first fault left out is, so that the list stays in the order of the text.
    const SourcePosition at = diagnostics[kMaxDiagnostics].at;
    diagnostics.resize(kMaxDiagnostics);
    diagnostics.push_back({at, "too many errors; stopping here"});
  }
  compiled.diagnostics = std::move(diagnostics);
  if (!compiled.ok()) compiled.calls.clear();
  return compiled;
}

std::vector<Call> callsOfLine(const Compiled& compiled, int line) {
  std::vector<Call> calls;
  for (const Call& call : compiled.calls) {
    if (call.line == line) calls.push_back(call);
  }
  return calls;
}

Compiled compileLine(std::string_view text) {
  Compiled compiled;
  std::optional<Statement> statement;
  // The indentation is the text's business, not the line's: it is left out, and the columns
  // still count from the line's start.
  text = text.substr(0, text.find('\n'));
  const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
  // Faults of the bytes themselves are found on the line without its indentation.
  bool shifted = false;
  const auto shift = [&] {
    for (Diagnostic& diagnostic : compiled.diagnostics) {
      diagnostic.at.column += static_cast<int>(indent);
    }
    shifted = true;
  };
  forEachSourceLine(text.substr(indent), compiled.diagnostics, [&](const SourceLine& line) {
    shift();
    if (line.readable) {
      statement = parseStatement(line.code, 1, static_cast<int>(indent) + 1, compiled.diagnostics);
    }
    return false;
  });
  if (!shifted) shift();
  if (!statement) return compiled;
  const Statement& s = *statement;
  if (s.kind == Statement::Kind::programHeading) {
    compiled.program = s.number;
    compiled.calls = {{Op::OpenLink, {}, 1},
                      {Op::SelectProgram, {static_cast<std::int16_t>(s.number)}, 1}};
  } else if (s.kind == Statement::Kind::taskHeading) {
    compiled.tasks = {s.number};
    compiled.firstTask = s.number;
    compiled.calls = {{Op::OpenTaskBlock, {static_cast<std::int16_t>(s.number)}, 1},
                      {Op::CloseTaskBlock, {}, 1}};
  } else {
    compiled.calls = s.calls;
    if (s.closing) compiled.calls.push_back(*s.closing);
  }
  // A line with a fault sends nothing, as a text with one does: the editor shows the fault, not
  // calls that would never be made.
  if (!compiled.diagnostics.empty()) compiled.calls.clear();
  return compiled;
}

}  // namespace kel::language
