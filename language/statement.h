#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "language/call.h"
#include "language/diagnostic.h"

namespace kel::language {

// What one line of a program text says, read on its own.
struct Statement {
  enum class Kind : std::uint8_t {
    programHeading,
    taskHeading,
    command,
    block,
    elseBranch,
    note,  // the panel's note that a task ended with outputs on: it sends nothing
  };
  Kind kind = Kind::command;
  int number = 0;               // the slot a heading names
  std::vector<Call> calls;      // what the line sends where it stands; none for a heading
  std::optional<Call> closing;  // the call that ends the block the line opens
  std::size_t places = 0;       // places of the brick's memory it fills, its block's end included
  // "var N = NUMBER": also how the panel lists a variable's value below the tasks.
  bool variableValue = false;
};

// Reads the code of line `line`, which starts at column `column` (indentation and comment
// already gone, not blank). On a fault it adds one diagnostic, for the first, and returns nothing.
std::optional<Statement> parseStatement(std::string_view code, int line, int column,
                                        std::vector<Diagnostic>& diagnostics);

}  // namespace kel::language
