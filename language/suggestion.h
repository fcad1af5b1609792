#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kel::language {

// The words of `known` a person most likely meant by `typed`: those one slip away (a letter left
// out, added, changed, or two swapped), or two in a word of five letters or more, preferring the
// ones that start alike; else a word `typed` begins (at least three letters); else none. Among
// equally near words the ones `typed` begins come first ("of": "off", then "on").
std::vector<std::string_view> closestWords(std::string_view typed,
                                           std::span<const std::string_view> known);
// The first of them, or nothing.
std::string_view closestWord(std::string_view typed, std::span<const std::string_view> known);

// " (did you mean \"repeat\"?)", " (did you mean \"off\" or \"on\"?)" for near words, or nothing.
std::string didYouMean(std::string_view typed, std::span<const std::string_view> known);
// The same for words already chosen and quoted: " (did you mean \"=\"?)".
std::string meantSuffix(std::string_view meant);

}  // namespace kel::language
