#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error/error.h"

namespace kel::debugger {

// A breakpoint's condition as the brick takes one: the two operands and the relation, in the
// order and the codes of OpenIfBlock's arguments.
struct BrickCondition {
  std::array<std::int16_t, 5> args{};  // kind1, number1, relation, kind2, number2
  friend bool operator==(const BrickCondition&, const BrickCondition&) = default;
};

// A condition that is none: what Check would say of it, at its column within the condition.
class ConditionError : public kel::Error {
 public:
  ConditionError(int column, const std::string& message) : kel::Error(message), column_(column) {}
  int column() const noexcept { return column_; }

 private:
  int column_;
};

// Reads a condition in the language's own words, as an `if` line has it ("var 3 > 4",
// "input 1 = 1"), through the language's own parser. Throws ConditionError with the fault the
// language finds in it.
BrickCondition parseCondition(std::string_view text);

}  // namespace kel::debugger
