#include "language/line_tokens.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "language/utf8.h"
#include "platform/text/translate.h"

namespace kel::language::tokens {

namespace {

using text::format;
using text::tr;

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Only a is lowered, so b must already be in lower case: "Repeat" matches "repeat", but not with
// the two swapped.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

std::string quoted(std::string_view text) {
  // A word as long as a whole file (one line of 4 MB) would make the message as long: past this
  // many characters it is cut, and its length said instead.
  constexpr std::size_t kShown = 40;
  std::size_t characters = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every byte but a UTF-8 continuation byte starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == kShown) cut = i;
    ++characters;
  }
  if (characters <= kShown) return "\"" + std::string(text) + "\"";
  // TRANSLATORS: a word too long to show whole: its start, cut, and its length.
  return format(
      text::trn("\"%1$s...\" (%2$s character)", "\"%1$s...\" (%2$s characters)", characters),
      text.substr(0, cut), characters);
}

std::size_t tokenEnd(std::string_view code, std::size_t at, Token::Kind& kind) {
  const char c = code[at];
  std::size_t end = at + 1;
  if (isLetter(c)) {
    kind = Token::Kind::word;
    while (end < code.size() && (isLetter(code[end]) || isDigit(code[end]))) ++end;
  } else if (isDigit(c) || (c == '-' && end < code.size() && isDigit(code[end]))) {
    kind = Token::Kind::number;
    while (end < code.size() && (isDigit(code[end]) || code[end] == '.')) ++end;
  } else if (c == '(' || c == ')') {
    kind = Token::Kind::symbol;
  } else if (std::string_view("=<>!+/,-").find(c) != std::string_view::npos) {
    kind = Token::Kind::symbol;
    while (end < code.size() && std::string_view("=<>!").find(code[end]) != std::string_view::npos)
      ++end;
  } else {
    return std::string_view::npos;
  }
  return end;
}

std::vector<Token> split(std::string_view code, int column) {
  std::vector<Token> list;
  std::size_t i = 0;
  while (i < code.size()) {
    const int at = column + static_cast<int>(i);
    if (code[i] == ' ' || code[i] == '\t' || code[i] == '\r') {
      ++i;
      continue;
    }
    Token::Kind kind = Token::Kind::end;
    const std::size_t end = tokenEnd(code, i, kind);
    if (end == std::string_view::npos) {
      throw Fault{at, format(tr("unexpected character %1$s"), characterName(code.substr(i)))};
    }
    list.push_back({kind, code.substr(i, end - i), at});
    i = end;
  }
  list.push_back({Token::Kind::end, {}, column + static_cast<int>(code.size())});
  return list;
}

// A magnitude's digits, stopping far enough beyond 16 bits to say so.
long long magnitude(std::string_view digits) {
  long long value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    // Stopping here keeps a very long number from overflowing, and leaves room for hundredthsOf to
    // multiply by 100.
    if (value > 1'000'000) break;
  }
  return value;
}

bool fits(long long value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

std::int16_t int16Of(const Token& token) {
  const bool negative = token.text.front() == '-';
  const long long value = magnitude(token.text.substr(negative ? 1 : 0));
  if (!fits(negative ? -value : value)) {
    throw Fault{token.column,
                format(tr("number %1$s is out of range -32768 to 32767"), token.text)};
  }
  return static_cast<std::int16_t>(negative ? -value : value);
}

std::int16_t hundredthsOf(const Token& token) {
  const std::string_view text = token.text;
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
  if (fraction.find('.') != std::string_view::npos || (point < text.size() && fraction.empty())) {
    throw Fault{token.column, format(tr("%1$s is not a number of seconds"), quoted(text))};
  }
  if (fraction.size() > 2) {
    throw Fault{
        token.column,
        format(tr("the brick waits in hundredths of a second: %1$s has more than two decimals"),
               quoted(text))};
  }
  const bool negative = text.front() == '-';
  long long value = magnitude(text.substr(negative ? 1 : 0, point - (negative ? 1 : 0))) * 100;
  if (!fraction.empty()) value += (fraction[0] - '0') * 10;
  if (fraction.size() > 1) value += fraction[1] - '0';
  if (!fits(negative ? -value : value)) {
    // TRANSLATORS: the times are written as the program language writes them, with a point.
    throw Fault{
        token.column,
        format(tr("a wait of %1$s s is out of range: the brick waits -327.68 to 327.67 s"), text)};
  }
  return static_cast<std::int16_t>(negative ? -value : value);
}

}  // namespace kel::language::tokens
