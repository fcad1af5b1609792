#include "editor/text_search.h"

#include <algorithm>

namespace kel::editor {

namespace {

// ASCII letters only: the language's words are ASCII, and other letters compare as they are.
char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameAt(std::string_view text, std::size_t at, std::string_view what) {
  if (at + what.size() > text.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i)
    if (folded(text[at + i]) != folded(what[i])) return false;
  return true;
}

std::optional<std::size_t> firstFrom(std::string_view text, std::string_view what, std::size_t from,
                                     std::size_t to) {
  for (std::size_t at = from; at + what.size() <= to; ++at)
    if (sameAt(text, at, what)) return at;
  return std::nullopt;
}

}  // namespace

std::optional<Found> findNext(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty()) return std::nullopt;
  from = std::min(from, text.size());
  auto at = firstFrom(text, what, from, text.size());
  // Round the end to the start, as far as where the search began.
  if (!at) at = firstFrom(text, what, 0, std::min(text.size(), from + what.size() - 1));
  if (!at) return std::nullopt;
  return Found{*at, what.size()};
}

std::optional<Found> findPrevious(std::string_view text, std::string_view what, std::size_t from) {
  if (what.empty() || what.size() > text.size()) return std::nullopt;
  from = std::min(from, text.size());
  const auto lastBefore = [&](std::size_t end, std::size_t floor) -> std::optional<std::size_t> {
    for (std::size_t at = end - what.size() + 1; at-- > floor;)
      if (sameAt(text, at, what)) return at;
    return std::nullopt;
  };
  std::optional<std::size_t> at;
  if (from >= what.size()) at = lastBefore(from, 0);
  // Round the start to the end.
  if (!at) at = lastBefore(text.size(), from > what.size() ? from - what.size() : 0);
  if (!at) return std::nullopt;
  return Found{*at, what.size()};
}

Replaced replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  Replaced out;
  if (what.empty()) {
    out.text = text;
    return out;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const auto found = firstFrom(text, what, at, text.size());
    if (!found) break;
    out.text.append(text.substr(at, *found - at));
    out.text.append(with);
    at = *found + what.size();
    ++out.count;
  }
  out.text.append(text.substr(std::min(at, text.size())));
  return out;
}

}  // namespace kel::editor
