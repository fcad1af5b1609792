#include "language/advice.h"

#include <limits>

#include "language/brick_codes.h"
#include "language/line_tokens.h"
#include "platform/text/translate.h"

namespace kel::language::advice {

namespace {

using text::format;
using text::tr;
using tokens::quoted;

std::string negated(std::string_view number) {
  return number.starts_with('-') ? std::string(number.substr(1)) : "-" + std::string(number);
}

}  // namespace

std::string waitUnit(std::string_view seconds) {
  return format(tr("write %1$s"), quoted("wait " + std::string(seconds) + " s"));
}

std::string decimalPoint(std::string_view whole, std::string_view fraction) {
  return format(tr("the language writes a decimal point: %1$s"),
                quoted("wait " + std::string(whole) + "." + std::string(fraction) + " s"));
}

std::string oneValueALine(std::string_view target, std::int16_t targetIndex, std::string_view sign,
                          const Value& first, std::string_view joint, std::string_view second,
                          bool constant) {
  const std::string name(target);
  const std::string set = quoted(name + " " + std::string(sign) + " " + std::string(first.text));
  const bool minus = joint == "-" || (joint.empty() && second.starts_with('-'));
  if (minus && !constant) {
    return format(tr("a line sets or adds one value: write %1$s (the brick adds to a variable, it "
                     "cannot take %2$s away)"),
                  set, second);
  }
  const std::string added =
      quoted(name + " += " + (joint == "-" ? negated(second) : std::string(second)));
  // "var 1 = var 1 + 3" is one addition.
  if (sign == "=" && first.kind == codes::kVariable && first.number == targetIndex) {
    return format(tr("a line sets or adds one value: write %1$s"), added);
  }
  return format(tr("a line sets or adds one value: write %1$s, then %2$s"), set, added);
}

std::string unknownRelation(std::string_view relation, std::string_view meant) {
  if (meant.empty()) {
    return format(tr("unknown relation %1$s: the brick compares with >, <, = and !="),
                  quoted(relation));
  }
  return format(
      tr("unknown relation %1$s (did you mean %2$s?): the brick compares with >, <, = and !="),
      quoted(relation), quoted(meant));
}

std::string orEqual(std::string_view command, const Value& left, std::string_view relation,
                    const Value& right) {
  const bool greater = relation.find('>') != std::string_view::npos;
  // A condition on its own (a breakpoint's) has no command before it.
  const std::string lead = command.empty() ? std::string() : std::string(command) + " ";
  const std::string line =
      lead + std::string(left.text) + " " + std::string(relation) + " " + std::string(right.text);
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
      instead = lead + std::string(left.text) + (greater ? " > " : " < ") + number;
    }
  } else if (left.kind == codes::kConstant) {
    const std::string number = shifted(left.number, greater ? 1 : -1);
    if (!number.empty()) {
      instead = lead + number + (greater ? " > " : " < ") + std::string(right.text);
    }
  }
  if (!instead.empty()) {
    return format(tr("unknown relation %1$s: the brick compares with >, <, = and !=; for whole "
                     "numbers %2$s is %3$s"),
                  quoted(relation), quoted(line), quoted(instead));
  }
  if (command == "if") {
    const std::string opposite =
        "if " + std::string(left.text) + (greater ? " < " : " > ") + std::string(right.text);
    return format(tr("unknown relation %1$s: the brick compares with >, <, = and !=; instead of "
                     "%2$s write %3$s with \"nothing\" under it, and the lines under its "
                     "\"else\""),
                  quoted(relation), quoted(line), quoted(opposite));
  }
  return unknownRelation(relation, {});
}

std::string joinedCondition(std::string_view command, std::string_view joint,
                            std::string_view rest) {
  const std::string other = quoted("if " + std::string(rest.empty() ? "..." : rest));
  if (command.empty())
    return std::string(tr("a condition is one comparison: a breakpoint stops where one holds"));
  if (command == "while") {
    return format(tr("a condition is one comparison: a while tests one, and an %1$s indented "
                     "under it can test the other"),
                  other);
  }
  if (tokens::sameWord(joint, "or")) {
    return format(tr("a condition is one comparison: for \"or\", give this if its lines, then "
                     "an \"else\" with %1$s indented under it and the same lines under that"),
                  other);
  }
  return format(tr("a condition is one comparison: for \"and\", write %1$s on the next line, "
                   "indented under this one, and the lines for both under it"),
                other);
}

std::string neverRepeated(std::int16_t count) {
  const std::string line = quoted("repeat " + std::to_string(count) + " times");
  if (count == 0) return format(tr("the brick never does the lines under %1$s"), line);
  return format(tr("the brick takes %1$s as 0 times and never does the lines under it"), line);
}

std::string waitBackInTime(std::string_view seconds) {
  return format(
      tr("the brick cannot wait back in time: %1$s goes on at once, as \"wait 0 s\" does"),
      quoted("wait " + std::string(seconds) + " s"));
}

}  // namespace kel::language::advice
