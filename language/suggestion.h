#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kel::language {

// The word of `known` a person most likely meant by `typed` (a letter left out, added, changed
// or two swapped, one such slip, or two in a word of five letters or more), or nothing.
std::string_view closestWord(std::string_view typed, std::span<const std::string_view> known);

// " (did you mean \"repeat\"?)" for a near word, or nothing.
std::string didYouMean(std::string_view typed, std::span<const std::string_view> known);

}  // namespace kel::language
