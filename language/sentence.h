#pragma once

#include <string>
#include <string_view>

namespace kel::language {

// What line `line` (its first) does, in a sentence for a person learning the language, without
// the text around it: "repeat 5 times" "does the indented lines 5 times". Empty for a blank line,
// a comment, and a line with a fault, which has its diagnostics instead.
std::string lineSentence(std::string_view line);

}  // namespace kel::language
