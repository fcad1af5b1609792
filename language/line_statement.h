#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "language/diagnostic.h"
#include "language/statement.h"

namespace kel::language {

// What the first line of `line` says on its own, without the text around it: its indentation
// is left out (the text's business), the columns still count from the line's start. Its faults,
// those of the bytes and marks as well as of the words, go to `diagnostics`; nothing for a blank
// line, a comment or a line with a fault.
std::optional<Statement> parseLine(std::string_view line, std::vector<Diagnostic>& diagnostics);

}  // namespace kel::language
