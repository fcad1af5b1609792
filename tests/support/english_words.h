#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kel::testing {

// The English words left in `said`, a text that should be in another language: whole words of
// a short list that the program's German sentences never hold, outside the quotes that keep the
// program language's own words ("repeat 5 times"). Empty for a text the catalog translated
// whole; a piece of a sentence left unmarked, or marked and said without tr(), shows here.
inline std::vector<std::string> englishWordsIn(std::string_view said) {
  static constexpr std::array<std::string_view, 20> kWords{
      "the",  "and",   "or",    "is",  "are",     "of",    "but",      "not", "with", "to",
      "line", "write", "found", "did", "unknown", "brick", "expected", "has", "this", "from"};
  std::vector<std::string> found;
  bool quoted = false;
  std::size_t i = 0;
  while (i < said.size()) {
    const char c = said[i];
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < said.size() &&
           ((said[end] >= 'a' && said[end] <= 'z') || (said[end] >= 'A' && said[end] <= 'Z'))) {
      ++end;
    }
    const std::string_view word = said.substr(i, end - i);
    if (!quoted) {
      for (const std::string_view english : kWords) {
        if (word == english) found.emplace_back(word);
      }
    }
    i = end;
  }
  return found;
}

}  // namespace kel::testing
