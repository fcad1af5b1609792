#pragma once

#include <string_view>

namespace kel::language {

// Whether `line` is the heading of a block, whose lines go indented under it: a task, a repeat,
// a while, an if or an else. Judged by its first word alone, so that a heading still being typed,
// or with a fault further on, counts as one; an editor indents the next line by it.
bool opensBlock(std::string_view line);

}  // namespace kel::language
