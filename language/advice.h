#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The words that say what to write instead of a line the language does not take, and what the
// brick does with a line that seems to ask for something else. The lines' own texts go into
// them as the person typed them.
namespace kel::language::advice {

// A value as a line names it: its kind and number as the control takes them, and its text.
struct Value {
  std::int16_t kind = 0;
  std::int16_t number = 0;
  std::string_view text;  // "var 2", "input 1", "3"
};

// For "wait 2": "write \"wait 2 s\"".
std::string waitUnit(std::string_view seconds);
// For "wait 1,5 s": the language writes a point.
std::string decimalPoint(std::string_view whole, std::string_view fraction);
// For "var 1 = var 2 + 3": one value a line. `sign` is "=" or "+=", `joint` "+" or "-";
// `second` is the value after it, `constant` whether it is a number.
std::string oneValueALine(std::string_view target, std::int16_t targetIndex, std::string_view sign,
                          const Value& first, std::string_view joint, std::string_view second,
                          bool constant);
// For "if var 3 == 1": the relations there are, and `meant` (when not empty) the one most likely
// meant.
std::string unknownRelation(std::string_view relation, std::string_view meant);
// For "if var 3 >= 1": the relations there are, and how to write this one with them. An empty
// `command` stands for a condition on its own (a breakpoint's), and so in the next one.
std::string orEqual(std::string_view command, const Value& left, std::string_view relation,
                    const Value& right);
// For "if var 1 > 0 and var 2 > 0": a condition is one comparison; `rest` is what follows the
// joining word.
std::string joinedCondition(std::string_view command, std::string_view joint,
                            std::string_view rest);

// Warnings: what the brick does with a count or a time it cannot take as it reads.
std::string neverRepeated(std::int16_t count);
std::string waitBackInTime(std::string_view seconds);

}  // namespace kel::language::advice
