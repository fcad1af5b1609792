#include "language/advice.h"

#include <limits>

#include "language/brick_codes.h"
#include "language/line_tokens.h"

namespace kel::language::advice {

namespace {

using tokens::quoted;

std::string negated(std::string_view number) {
  return number.starts_with('-') ? std::string(number.substr(1)) : "-" + std::string(number);
}

}  // namespace

std::string waitUnit(std::string_view seconds) {
  return ": write " + quoted("wait " + std::string(seconds) + " s");
}

std::string decimalPoint(std::string_view whole, std::string_view fraction) {
  return "the language writes a decimal point: " +
         quoted("wait " + std::string(whole) + "." + std::string(fraction) + " s");
}

std::string oneValueALine(std::string_view target, std::int16_t targetIndex, std::string_view sign,
                          const Value& first, std::string_view joint, std::string_view second,
                          bool constant) {
  const std::string text = "a line sets or adds one value: write ";
  const std::string name(target);
  const bool minus = joint == "-" || (joint.empty() && second.starts_with('-'));
  if (minus && !constant) {
    return text + quoted(name + " " + std::string(sign) + " " + std::string(first.text)) +
           " (the brick adds to a variable, it cannot take " + std::string(second) + " away)";
  }
  const std::string added =
      quoted(name + " += " + (joint == "-" ? negated(second) : std::string(second)));
  // "var 1 = var 1 + 3" is one addition.
  if (sign == "=" && first.kind == codes::kVariable && first.number == targetIndex) {
    return text + added;
  }
  return text + quoted(name + " " + std::string(sign) + " " + std::string(first.text)) + ", then " +
         added;
}

std::string orEqual(std::string_view command, const Value& left, std::string_view relation,
                    const Value& right) {
  std::string text =
      "unknown relation " + quoted(relation) + ": the brick compares with >, <, = and !=";
  const bool greater = relation.find('>') != std::string_view::npos;
  const std::string line = std::string(command) + " " + std::string(left.text) + " " +
                           std::string(relation) + " " + std::string(right.text);
  // For whole numbers "x >= 1" is "x > 0", and "1 >= x" is "2 > x".
  const auto shifted = [](std::int16_t number, int by) -> std::string {
    const int moved = number + by;
    if (moved < std::numeric_limits<std::int16_t>::min() ||
        moved > std::numeric_limits<std::int16_t>::max()) {
      return {};
    }
    return std::to_string(moved);
  };
  std::string instead;
  if (right.kind == codes::kConstant) {
    const std::string number = shifted(right.number, greater ? -1 : 1);
    if (!number.empty()) {
      instead =
          std::string(command) + " " + std::string(left.text) + (greater ? " > " : " < ") + number;
    }
  } else if (left.kind == codes::kConstant) {
    const std::string number = shifted(left.number, greater ? 1 : -1);
    if (!number.empty()) {
      instead =
          std::string(command) + " " + number + (greater ? " > " : " < ") + std::string(right.text);
    }
  }
  if (!instead.empty())
    return text + "; for whole numbers " + quoted(line) + " is " + quoted(instead);
  if (command == "if") {
    return text + "; instead of " + quoted(line) + " write " +
           quoted("if " + std::string(left.text) + (greater ? " < " : " > ") +
                  std::string(right.text)) +
           " with \"nothing\" under it, and the lines under its \"else\"";
  }
  return text;
}

std::string joinedCondition(std::string_view command, std::string_view joint,
                            std::string_view rest) {
  const std::string other = quoted("if " + std::string(rest.empty() ? "..." : rest));
  const std::string text = "a condition is one comparison";
  if (command == "while") {
    return text + ": a while tests one, and an " + other + " indented under it can test the other";
  }
  if (tokens::sameWord(joint, "or")) {
    return text + ": for \"or\", give this if its lines, then an \"else\" with " + other +
           " indented under it and the same lines under that";
  }
  return text + ": for \"and\", write " + other +
         " on the next line, indented under this one, and the lines for both under it";
}

std::string neverRepeated(std::int16_t count) {
  const std::string line = quoted("repeat " + std::to_string(count) + " times");
  if (count == 0) return "the brick never does the lines under " + line;
  return "the brick takes " + line + " as 0 times and never does the lines under it";
}

std::string waitBackInTime(std::string_view seconds) {
  return "the brick cannot wait back in time: " + quoted("wait " + std::string(seconds) + " s") +
         " goes on at once, as \"wait 0 s\" does";
}

}  // namespace kel::language::advice
