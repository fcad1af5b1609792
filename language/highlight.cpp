#include "language/highlight.h"

#include <algorithm>

#include "language/brick_codes.h"
#include "language/line_tokens.h"
#include "language/words.h"

namespace kel::language {

namespace {

using tokens::sameWord;
using tokens::Token;

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The bytes of the character `text` starts with, one for a byte that starts none.
std::size_t characterLength(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

template <std::size_t N>
bool among(std::string_view text, const std::array<std::string_view, N>& known) {
  return std::any_of(known.begin(), known.end(),
                     [&](std::string_view word) { return sameWord(text, word); });
}

// A sensor's kind or mode, or a word of one ("transition", "count").
template <std::size_t N>
bool named(std::string_view text, const std::array<codes::Named, N>& table) {
  return std::any_of(table.begin(), table.end(), [&](const codes::Named& entry) {
    const std::size_t space = entry.name.find(' ');
    if (space == std::string_view::npos) return sameWord(text, entry.name);
    return sameWord(text, entry.name.substr(0, space)) ||
           sameWord(text, entry.name.substr(space + 1));
  });
}

bool languageWord(std::string_view text) {
  if (text.size() == 1) {
    const char output = static_cast<char>(text[0] | 0x20);
    if (output >= 'a' && output < 'a' + codes::kOutputCount) return true;
  }
  return among(text, words::kOthers) || sameWord(text, "none") ||
         named(text, codes::kSensorKinds) || named(text, codes::kSensorModes);
}

int columnOf(std::size_t at) {
  return static_cast<int>(at) + 1;
}

void colour(std::string_view code, std::vector<Span>& spans) {
  std::size_t at = code.starts_with("> ") ? 2 : 0;  // the panel's mark of a running task's line
  bool first = true;
  while (at < code.size()) {
    if (blank(code[at])) {
      ++at;
      continue;
    }
    Token::Kind kind = Token::Kind::end;
    std::size_t end = tokens::tokenEnd(code, at, kind);
    if (end == std::string_view::npos) {
      at += characterLength(code.substr(at));
      first = false;
      continue;
    }
    const std::string_view text = code.substr(at, end - at);
    if (kind == Token::Kind::number) {
      spans.push_back({columnOf(at), static_cast<int>(end - at), SpanKind::number});
    } else if (kind == Token::Kind::word) {
      const bool variable = sameWord(text, "var");
      if (variable || sameWord(text, "input")) {
        // "var 3" is one thing to a reader, the word and its number.
        std::size_t next = end;
        while (next < code.size() && blank(code[next])) ++next;
        Token::Kind numberKind = Token::Kind::end;
        const std::size_t numberEnd =
            next < code.size() ? tokens::tokenEnd(code, next, numberKind) : std::string_view::npos;
        if (numberEnd != std::string_view::npos && numberKind == Token::Kind::number) {
          spans.push_back({columnOf(at), static_cast<int>(numberEnd - at),
                           variable ? SpanKind::variable : SpanKind::input});
          at = numberEnd;
          first = false;
          continue;
        }
      }
      if (first && among(text, words::kCommands)) {
        spans.push_back({columnOf(at), static_cast<int>(end - at), SpanKind::command});
      } else if (languageWord(text)) {
        spans.push_back({columnOf(at), static_cast<int>(end - at), SpanKind::word});
      }
    }
    first = false;
    at = end;
  }
}

// How far the wavy line under a fault at byte `at` of `line` reaches.
int faultLength(std::string_view line, std::size_t at) {
  if (at >= line.size()) return 0;
  if (at == 0 && line.starts_with("> ")) {
    return static_cast<int>(std::min(line.find_first_not_of(" \t", 2), line.size()));
  }
  if (line[at] == ' ' || line[at] == '\t') {
    return static_cast<int>(std::min(line.find_first_not_of(" \t", at), line.size()) - at);
  }
  Token::Kind kind = Token::Kind::end;
  const std::size_t end = tokens::tokenEnd(line, at, kind);
  if (end == std::string_view::npos) return static_cast<int>(characterLength(line.substr(at)));
  return static_cast<int>(end - at);
}

}  // namespace

LineHighlight highlightLine(std::string_view line, std::span<const Diagnostic> diagnostics) {
  line = line.substr(0, line.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  LineHighlight result;
  const std::size_t hash = line.find('#');
  colour(line.substr(0, hash), result.spans);
  if (hash != std::string_view::npos) {
    result.spans.push_back(
        {columnOf(hash), static_cast<int>(line.size() - hash), SpanKind::comment});
  }
  for (const Diagnostic& d : diagnostics) {
    const auto at = static_cast<std::size_t>(std::max(d.at.column, 1) - 1);
    result.faults.push_back({d.at.column, faultLength(line, at), d.severity, d.message});
  }
  return result;
}

}  // namespace kel::language
