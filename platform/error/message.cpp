#include "platform/error/message.h"

#include <algorithm>
#include <optional>

namespace kel {

namespace {

// A place for a value at `pattern[at]` (a '%'): the argument it takes (0 for "the next one")
// and where the pattern goes on, or nothing when it is no such place.
struct Place {
  std::size_t argument;
  std::size_t end;
};

std::optional<Place> placeAt(std::string_view pattern, std::size_t at) {
  std::size_t i = at + 1;
  if (i < pattern.size() && pattern[i] == 's') return Place{0, i + 1};
  std::size_t number = 0;
  const std::size_t digits = i;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && i - digits < 4) {
    number = number * 10 + static_cast<std::size_t>(pattern[i] - '0');
    ++i;
  }
  if (i == digits || number == 0 || pattern.substr(i, 2) != "$s") return std::nullopt;
  return Place{number, i + 2};
}

// Walks `pattern`, handing each piece of plain text and each place to `visit`.
template <class Text, class Value>
void walk(std::string_view pattern, Text text, Value value) {
  std::size_t from = 0;
  for (std::size_t at = pattern.find('%'); at != std::string_view::npos;
       at = pattern.find('%', at)) {
    if (at + 1 < pattern.size() && pattern[at + 1] == '%') {
      text(pattern.substr(from, at + 1 - from));
      from = at += 2;
      continue;
    }
    if (const auto place = placeAt(pattern, at)) {
      text(pattern.substr(from, at - from));
      value(place->argument);
      from = at = place->end;
      continue;
    }
    ++at;
  }
  text(pattern.substr(from));
}

}  // namespace

std::size_t patternArgumentCount(std::string_view pattern) {
  std::size_t highest = 0;
  std::size_t next = 1;
  walk(
      pattern, [](std::string_view) {},
      [&](std::size_t argument) { highest = std::max(highest, argument ? argument : next++); });
  return highest;
}

bool fillPattern(std::string_view pattern, std::span<const std::string> args, std::string& out) {
  std::size_t length = 0;
  bool fits = true;
  std::size_t next = 1;
  walk(
      pattern, [&](std::string_view piece) { length += piece.size(); },
      [&](std::size_t argument) {
        const std::size_t number = argument ? argument : next++;
        if (number > args.size()) {
          fits = false;
          return;
        }
        length += args[number - 1].size();
      });
  if (!fits) return false;
  std::string filled;
  filled.reserve(length);
  next = 1;
  walk(
      pattern, [&](std::string_view piece) { filled += piece; },
      [&](std::size_t argument) { filled += args[(argument ? argument : next++) - 1]; });
  out = std::move(filled);
  return true;
}

std::string Message::english() const {
  if (!translatable_) return singular_;
  const std::string& pattern = isCounted() && count_ != 1 ? plural_ : singular_;
  std::string text;
  // The English is the program's own: it fits its values, or it is a fault of the program that a
  // test finds, and the pattern as written is the least wrong thing to show.
  if (!fillPattern(pattern, args_, text)) text = pattern;
  return text;
}

}  // namespace kel
