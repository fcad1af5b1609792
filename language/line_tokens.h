#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words, numbers and signs of one line of a program text.
namespace kel::language::tokens {

struct Token {
  enum class Kind : std::uint8_t { word, number, symbol, end };
  Kind kind = Kind::end;
  std::string_view text;  // a view into the line
  int column = 0;
};

// Ends the reading of a line at its first fault, with the column and the words of the
// diagnostic it becomes.
struct Fault {
  int column;
  std::string message;
};

// Where the token that starts at `code[at]` (not a blank) ends, and what kind it is; npos for a
// character no token starts with.
std::size_t tokenEnd(std::string_view code, std::size_t at, Token::Kind& kind);

// The tokens of `code`, whose first byte stands at `column`, ending with one of Kind::end.
// Throws Fault at a character no token starts with.
std::vector<Token> split(std::string_view code, int column);

// Words compare without regard to case; `lowercase` is written in lower case.
bool sameWord(std::string_view text, std::string_view lowercase);

// A number token's value: a whole number of 16 bits; throws Fault beyond that.
std::int16_t int16Of(const Token& token);
// A number token as seconds with at most two decimals, in hundredths of 16 bits; throws Fault
// for more decimals or a longer time.
std::int16_t hundredthsOf(const Token& token);

// "\"text\"", or for a text of more than 40 characters its start and its length:
// "\"aaaa...\" (4194304 characters)".
std::string quoted(std::string_view text);

}  // namespace kel::language::tokens
