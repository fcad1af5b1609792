#pragma once

#include <span>
#include <string>

namespace kel::text {

// Items in a sentence, joined as the language joins them: "A", "A or B", "A, B or C" (and the
// same with "and"). The items are said already.
std::string orList(std::span<const std::string> items);
std::string andList(std::span<const std::string> items);

}  // namespace kel::text
