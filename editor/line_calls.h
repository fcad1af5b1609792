#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel::editor {

// Line `line` (from 1) of `text`, without its line end; empty past the last line.
std::string_view lineOf(std::string_view text, int line);

// A column counted in characters (code points, as the editor's cursor counts) as the byte
// column the language gives, and back; both from 1.
int byteColumn(std::string_view line, int characterColumn);
int characterColumn(std::string_view line, int byteColumn);

// What the editor shows beside the text for one line: the calls it becomes, as source code
// writes them ("OpenRepeatBlock(2, 5)"), or why it becomes none. The line is judged on its own,
// so this stays cheap on every key whatever the length of the text.
std::vector<std::string> lineCalls(std::string_view line);

}  // namespace kel::editor
