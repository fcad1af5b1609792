#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kel::editor {

// A line longer than this is no line of a program (the brick's tasks are far shorter), and a
// toolkit's text control lays such a line out anew on every key, in seconds for a megabyte: the
// editor shows such a text with its long lines cut, and read-only.
inline constexpr std::size_t kLongestShownLine = 10000;

// What the editor shows of a text with a line longer than kLongestShownLine: each such line cut
// there (at a whole character) with a note of its length. None for a text without one.
struct CutText {
  std::string shown;
  int firstLong = 0;        // the first long line's number
  std::size_t longest = 0;  // in bytes
};
std::optional<CutText> cutLongLines(std::string_view text);

}  // namespace kel::editor
