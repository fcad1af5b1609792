#pragma once

namespace kel::language {

// A place in a program text as a person counts it: the first character of the text is line 1,
// column 1. Columns count bytes, so a tab is one column.
struct SourcePosition {
  int line = 1;
  int column = 1;
  friend constexpr bool operator==(SourcePosition, SourcePosition) = default;
};

}  // namespace kel::language
