#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kel::language {

// The word of `known` a person most likely meant by `typed` (a letter left out, added, changed
// or two swapped, at most two such slips and fewer than half the word), or nothing.
std::string_view closestWord(std::string_view typed, std::span<const std::string_view> known);

// " (did you mean \"repeat\"?)" for a near word, or nothing.
std::string didYouMean(std::string_view typed, std::span<const std::string_view> known);

}  // namespace kel::language
