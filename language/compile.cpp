#include "language/compile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "language/block_translator.h"
#include "language/brick_codes.h"
#include "language/line_statement.h"
#include "language/source_lines.h"
#include "language/statement.h"
#include "platform/text/translate.h"

namespace kel::language {

namespace {

using brick_interface::Op;

// Past this many faults a text is most likely not a program at all; more would only bury the
// first ones.
constexpr std::size_t kMaxDiagnostics = 100;

// The first kMaxDiagnostics errors and as many warnings; beyond them one line says so, where
// the first left out stands, so that the list stays in the order of the text.
void limit(std::vector<Diagnostic>& diagnostics) {
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::vector<Diagnostic> kept;
  for (Diagnostic& d : diagnostics) {
    if (d.severity == Severity::error) {
      if (++errors > kMaxDiagnostics) {
        kept.push_back({d.at, std::string(text::tr("too many errors; stopping here"))});
        break;
      }
    } else if (++warnings > kMaxDiagnostics) {
      if (warnings == kMaxDiagnostics + 1) {
        kept.push_back({d.at, std::string(text::tr("too many warnings; the rest are left out")),
                        Severity::warning});
      }
      continue;
    }
    kept.push_back(std::move(d));
  }
  diagnostics = std::move(kept);
}

}  // namespace

Compiled compile(std::string_view text) {
  std::vector<Diagnostic> diagnostics;
  BlockTranslator translator(diagnostics);
  bool stopped = false;
  std::size_t counted = 0;
  std::size_t errors = 0;
  const bool isText = forEachSourceLine(text, diagnostics, [&](const SourceLine& line) {
    for (; counted < diagnostics.size(); ++counted) {
      if (diagnostics[counted].severity == Severity::error) ++errors;
    }
    if (errors > kMaxDiagnostics) {
      stopped = true;
      return false;
    }
    if (!line.readable) {
      translator.placeUnreadable(line);
      return true;
    }
    const std::optional<Statement> s =
        parseStatement(line.code, line.number, line.indent + 1, diagnostics);
    if (s && s->kind == Statement::Kind::note) {
      // A note stands outside the program's blocks and leaves them as they are.
    } else if (s) {
      translator.place(*s, line);
    } else {
      translator.placeUnreadable(line);
    }
    return true;
  });
  if (isText && !stopped) translator.finish();
  Compiled compiled = std::move(translator).result();
  // The size of a task is judged at its end, after the faults of its lines.
  std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const auto& a, const auto& b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  limit(diagnostics);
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

std::span<const Diagnostic> diagnosticsOfLine(const Compiled& compiled, int line) {
  const auto& all = compiled.diagnostics;
  const auto first = std::lower_bound(all.begin(), all.end(), line,
                                      [](const Diagnostic& d, int at) { return d.at.line < at; });
  const auto last = std::upper_bound(first, all.end(), line,
                                     [](int at, const Diagnostic& d) { return at < d.at.line; });
  return {first, last};
}

Compiled compileLine(std::string_view text) {
  Compiled compiled;
  const std::optional<Statement> statement = parseLine(text, compiled.diagnostics);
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
  return compiled;
}

}  // namespace kel::language
