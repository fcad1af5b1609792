#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kel::language {

// The word of `known` a person most likely meant by `typed`: one slip away (a letter left out,
// added, changed, or two swapped), or two in a word of five letters or more, the one that starts
// alike among equals; else a word `typed` begins (at least three letters); else nothing.
std::string_view closestWord(std::string_view typed, std::span<const std::string_view> known);

// " (did you mean \"repeat\"?)" for a near word, or nothing.
std::string didYouMean(std::string_view typed, std::span<const std::string_view> known);

}  // namespace kel::language
