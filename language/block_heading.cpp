#include "language/block_heading.h"

#include <array>

#include "language/line_tokens.h"

namespace kel::language {

bool opensBlock(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t>");
  if (start == std::string_view::npos) return false;
  const std::string_view rest = line.substr(start);
  const std::string_view first = rest.substr(0, rest.find_first_of(" \t#"));
  if (first.empty()) return false;
  try {
    const std::vector<tokens::Token> read = tokens::split(first, 1);
    if (read.size() != 2 || read.front().kind != tokens::Token::Kind::word) return false;
    constexpr std::array<std::string_view, 5> kHeadings{"task", "repeat", "while", "if", "else"};
    for (const std::string_view heading : kHeadings)
      if (tokens::sameWord(read.front().text, heading)) return true;
  } catch (const tokens::Fault&) {
    // A first word with a character no word holds is no heading.
  }
  return false;
}

}  // namespace kel::language
