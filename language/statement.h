#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// Reads `text` as a condition on its own, as an if or a while has one ("var 3 > 4",
// "input 1 = 1"): the two operands and the relation as OpenIfBlock takes them (kind1, number1,
// relation, kind2, number2). On a fault it adds one diagnostic, at `line` and its column counted
// from `column`, and returns nothing.
std::optional<std::array<std::int16_t, 5>> parseCondition(std::string_view text, int line,
                                                          int column,
                                                          std::vector<Diagnostic>& diagnostics);

}  // namespace kel::language
