#include "language/line_statement.h"

#include <algorithm>

#include "language/source_lines.h"

namespace kel::language {

std::optional<Statement> parseLine(std::string_view text, std::vector<Diagnostic>& diagnostics) {
  std::optional<Statement> statement;
  text = text.substr(0, text.find('\n'));
  const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
  // Faults of the bytes themselves are found on the line without its indentation.
  const std::size_t first = diagnostics.size();
  bool shifted = false;
  const auto shift = [&] {
    for (std::size_t i = first; i < diagnostics.size(); ++i) {
      diagnostics[i].at.column += static_cast<int>(indent);
    }
    shifted = true;
  };
  forEachSourceLine(text.substr(indent), diagnostics, [&](const SourceLine& line) {
    shift();
    if (line.readable) {
      statement = parseStatement(line.code, 1, static_cast<int>(indent) + 1, diagnostics);
    }
    return false;
  });
  if (!shifted) shift();
  if (hasError(std::span(diagnostics).subspan(first))) return std::nullopt;
  return statement;
}

}  // namespace kel::language
