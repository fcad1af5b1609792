#include "platform/text/plural_rule.h"

#include <cctype>

namespace kel::text {

// Turns the expression into steps, C's precedence from ?: down to the unary operators. Every
// operator works on unsigned numbers, as gettext's own evaluator does.
class PluralRule::Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool expression(std::vector<Step>& steps, int depth = 0) {
    if (depth > kMaxDepth || !logicalOr(steps, depth)) return false;
    if (!take('?')) return true;
    const std::size_t toElse = steps.size();
    steps.push_back({Op::jumpIfFalse, 0});
    if (!expression(steps, depth + 1) || !take(':')) return false;
    const std::size_t toEnd = steps.size();
    steps.push_back({Op::jump, 0});
    steps[toElse].value = steps.size();
    if (!expression(steps, depth + 1)) return false;
    steps[toEnd].value = steps.size();
    return true;
  }

  bool atEnd() {
    skipSpace();
    return at_ == text_.size();
  }

 private:
  static constexpr int kMaxDepth = 64;

  // a || b: b is not worked out once a is true; the result is 0 or 1.
  bool logicalOr(std::vector<Step>& steps, int depth) {
    if (!logicalAnd(steps, depth)) return false;
    while (take("||")) {
      const std::size_t jump = steps.size();
      steps.push_back({Op::jumpIfTrueKeep, 0});
      if (!logicalAnd(steps, depth)) return false;
      steps.push_back({Op::booleanise, 0});
      steps[jump].value = steps.size();
    }
    return true;
  }
  bool logicalAnd(std::vector<Step>& steps, int depth) {
    if (!binary(steps, depth, 0)) return false;
    while (take("&&")) {
      const std::size_t jump = steps.size();
      steps.push_back({Op::jumpIfFalseKeep, 0});
      if (!binary(steps, depth, 0)) return false;
      steps.push_back({Op::booleanise, 0});
      steps[jump].value = steps.size();
    }
    return true;
  }

  // The levels of the other binary operators, loosest first.
  bool binary(std::vector<Step>& steps, int depth, int level) {
    if (level == 4) return unary(steps, depth);
    if (!binary(steps, depth, level + 1)) return false;
    for (;;) {
      std::optional<Op> op;
      switch (level) {
        case 0:
          if (take("=="))
            op = Op::eq;
          else if (take("!="))
            op = Op::ne;
          break;
        case 1:
          if (take("<="))
            op = Op::le;
          else if (take(">="))
            op = Op::ge;
          else if (take('<'))
            op = Op::lt;
          else if (take('>'))
            op = Op::gt;
          break;
        case 2:
          if (take('+'))
            op = Op::add;
          else if (take('-'))
            op = Op::sub;
          break;
        case 3:
          if (take('*'))
            op = Op::mul;
          else if (take('/'))
            op = Op::div;
          else if (take('%'))
            op = Op::mod;
          break;
      }
      if (!op) return true;
      if (!binary(steps, depth, level + 1)) return false;
      steps.push_back({*op, 0});
    }
  }

  bool unary(std::vector<Step>& steps, int depth) {
    if (depth > kMaxDepth) return false;
    if (take('!')) {
      if (!unary(steps, depth + 1)) return false;
      steps.push_back({Op::not_, 0});
      return true;
    }
    if (take('-')) {
      if (!unary(steps, depth + 1)) return false;
      steps.push_back({Op::negate, 0});
      return true;
    }
    if (take('(')) return expression(steps, depth + 1) && take(')');
    skipSpace();
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      steps.push_back({Op::n, 0});
      return true;
    }
    unsigned long number = 0;
    const std::size_t start = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) &&
           at_ - start < 9) {
      number = number * 10 + static_cast<unsigned long>(text_[at_++] - '0');
    }
    if (at_ == start) return false;
    steps.push_back({Op::number, number});
    return true;
  }

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool peek(std::string_view token) {
    skipSpace();
    return text_.substr(at_, token.size()) == token;
  }
  bool take(std::string_view token) {
    if (!peek(token)) return false;
    at_ += token.size();
    return true;
  }
  // One character, but not the start of a two-character operator ("<" of "<=").
  bool take(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    if ((c == '<' || c == '>' || c == '!' || c == '=') && next == '=') return false;
    if ((c == '|' || c == '&') && next == c) return false;
    ++at_;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

PluralRule::PluralRule() : steps_{{Op::n, 0}, {Op::number, 1}, {Op::ne, 0}} {}

std::optional<PluralRule> PluralRule::parse(std::string_view header) {
  // "nplurals=N; plural=EXPRESSION;"
  const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
    std::size_t at = 0;
    while ((at = header.find(name, at)) != std::string_view::npos) {
      const bool wordStart = at == 0 || !std::isalpha(static_cast<unsigned char>(header[at - 1]));
      std::size_t i = at + name.size();
      while (i < header.size() && header[i] == ' ') ++i;
      if (wordStart && i < header.size() && header[i] == '=') {
        const std::size_t begin = i + 1;
        const std::size_t end = header.find(';', begin);
        return header.substr(begin, end == std::string_view::npos ? end : end - begin);
      }
      at += name.size();
    }
    return std::nullopt;
  };
  const auto count = value("nplurals");
  const auto expression = value("plural");
  if (!count || !expression) return std::nullopt;
  PluralRule rule;
  std::string_view digits = *count;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int forms = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    forms = forms * 10 + (c - '0');
  }
  if (forms < 1) return std::nullopt;
  rule.forms_ = forms;
  rule.steps_.clear();
  Parser parser(*expression);
  if (!parser.expression(rule.steps_) || !parser.atEnd()) return std::nullopt;
  return rule;
}

int PluralRule::formOf(unsigned long n) const noexcept {
  // Deep enough for any expression the parser takes (its depth is bounded, and so the stack).
  constexpr std::size_t kStack = 160;
  unsigned long stack[kStack];
  std::size_t top = 0;
  const auto pop = [&] { return stack[--top]; };
  for (std::size_t pc = 0; pc < steps_.size();) {
    const Step step = steps_[pc++];
    if (top + 1 >= kStack) return forms_;
    switch (step.op) {
      case Op::number:
        stack[top++] = step.value;
        break;
      case Op::n:
        stack[top++] = n;
        break;
      case Op::negate:
        stack[top - 1] = 0 - stack[top - 1];
        break;
      case Op::not_:
        stack[top - 1] = !stack[top - 1];
        break;
      case Op::booleanise:
        stack[top - 1] = stack[top - 1] != 0;
        break;
      case Op::jumpIfFalse:
        if (!pop()) pc = step.value;
        break;
      case Op::jump:
        pc = step.value;
        break;
      // a && b with a false, a || b with a true: a's truth is the result, b is skipped.
      case Op::jumpIfFalseKeep:
        if (!stack[top - 1]) {
          stack[top - 1] = 0;
          pc = step.value;
        } else {
          --top;
        }
        break;
      case Op::jumpIfTrueKeep:
        if (stack[top - 1]) {
          stack[top - 1] = 1;
          pc = step.value;
        } else {
          --top;
        }
        break;
      default: {
        const unsigned long b = pop();
        const unsigned long a = pop();
        unsigned long r = 0;
        switch (step.op) {
          case Op::mul:
            r = a * b;
            break;
          // A rule that divides by zero names no form.
          case Op::div:
            if (b == 0) return forms_;
            r = a / b;
            break;
          case Op::mod:
            if (b == 0) return forms_;
            r = a % b;
            break;
          case Op::add:
            r = a + b;
            break;
          case Op::sub:
            r = a - b;
            break;
          case Op::lt:
            r = a < b;
            break;
          case Op::le:
            r = a <= b;
            break;
          case Op::gt:
            r = a > b;
            break;
          case Op::ge:
            r = a >= b;
            break;
          case Op::eq:
            r = a == b;
            break;
          case Op::ne:
            r = a != b;
            break;
          default:
            return forms_;
        }
        stack[top++] = r;
      }
    }
  }
  if (top != 1) return forms_;
  return stack[0] < static_cast<unsigned long>(forms_) ? static_cast<int>(stack[0]) : forms_;
}

}  // namespace kel::text
