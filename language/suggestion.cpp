#include "language/suggestion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::language {

namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits from a to b, a swap of neighbours counting as one: the slips of typing.
std::size_t slips(std::string_view a, std::string_view b) {
  const std::size_t n = b.size();
  std::vector<std::size_t> before(n + 1), previous(n + 1), current(n + 1);
  for (std::size_t j = 0; j <= n; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= n; ++j) {
      const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    before.swap(previous);
    previous.swap(current);
  }
  return previous[n];
}

}  // namespace

std::vector<std::string_view> closestWords(std::string_view typed,
                                           std::span<const std::string_view> known) {
  // A word far longer than any known one is no slip, and comparing it would only cost time.
  if (typed.empty() || typed.size() > 40) return {};
  std::vector<std::string_view> best;
  std::size_t bestSlips = 3;
  bool bestFirstLetter = false;
  for (const std::string_view word : known) {
    const std::size_t count = slips(typed, word);
    if (count > 2 || (count == 2 && 2 * count >= std::max(typed.size(), word.size()))) continue;
    // Among equally near words the ones that start alike: a slip seldom hits the first letter.
    const bool firstLetter = lower(typed.front()) == lower(word.front());
    if (count < bestSlips || (count == bestSlips && firstLetter && !bestFirstLetter)) {
      best.assign(1, word);
      bestSlips = count;
      bestFirstLetter = firstLetter;
    } else if (count == bestSlips && firstLetter == bestFirstLetter) {
      best.push_back(word);
    }
  }
  const auto begun = [&](std::string_view word) {
    return word.size() > typed.size() && slips(typed, word.substr(0, typed.size())) == 0;
  };
  if (!best.empty()) {
    std::stable_partition(best.begin(), best.end(), begun);
    return best;
  }
  // A word cut short: "bool" for "boolean".
  for (const std::string_view word : known) {
    if (typed.size() >= 3 && begun(word)) return {word};
  }
  return {};
}

std::string_view closestWord(std::string_view typed, std::span<const std::string_view> known) {
  const std::vector<std::string_view> words = closestWords(typed, known);
  return words.empty() ? std::string_view() : words.front();
}

std::string didYouMean(std::string_view typed, std::span<const std::string_view> known) {
  const std::vector<std::string_view> words = closestWords(typed, known);
  if (words.empty()) return {};
  std::vector<std::string> meant;
  for (const std::string_view word : words) meant.push_back("\"" + std::string(word) + "\"");
  return meantSuffix(text::orList(meant));
}

std::string meantSuffix(std::string_view meant) {
  // TRANSLATORS: after a message about a word the program does not know; %1$s is what was most
  // likely meant ("\"repeat\"", "\"off\" or \"on\""). It starts with a space.
  return text::format(text::tr(" (did you mean %1$s?)"), meant);
}

}  // namespace kel::language
