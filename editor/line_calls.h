#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel::editor {

// What the editor shows beside the text for one line: the calls it becomes, as source code
// writes them ("OpenRepeatBlock(2, 5)"), or why it becomes none. The line is judged on its own,
// so this stays cheap on every key whatever the length of the text.
std::vector<std::string> lineCalls(std::string_view line);

}  // namespace kel::editor
