#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kel::text {

// Which of a language's forms a number takes, as a catalog's Plural-Forms header says it:
// "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);".
// The expression is C's, on n: numbers, n, ! * / % + - < <= > >= == != && || ?: and brackets.
class PluralRule {
 public:
  // English's: one form for 1, another for every other number.
  PluralRule();
  // The rule a header value states, or nothing when it is not one (a translation then shows no
  // plural of its own).
  static std::optional<PluralRule> parse(std::string_view header);

  int forms() const noexcept { return forms_; }
  // The form `n` takes: 0 to forms() - 1, or forms() when the rule says more (a fault of the
  // catalog, which the caller answers with English).
  int formOf(unsigned long n) const noexcept;

 private:
  // The expression in postfix order, each step a small instruction on a stack of numbers.
  enum class Op : std::uint8_t {
    number,
    n,
    negate,
    not_,
    mul,
    div,
    mod,
    add,
    sub,
    lt,
    le,
    gt,
    ge,
    eq,
    ne,
    and_,
    or_,
    jumpIfFalse,
    jump,
    jumpIfFalseKeep,
    jumpIfTrueKeep,
    booleanise
  };
  struct Step {
    Op op;
    unsigned long value;  // a number, or where a jump goes
  };
  class Parser;

  int forms_ = 2;
  std::vector<Step> steps_;
};

}  // namespace kel::text
