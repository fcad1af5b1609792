#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/text_editor.h"

namespace kel::editor {

// What the keys of a code editor do in a program text, whose blocks go by indentation. Each
// gives the edit to make, or nothing where the toolkit's own key does what is wanted.

// One step of the text's own indentation: a tab where it indents with tabs, else as many spaces
// as its least indented indented line has; two spaces for a text that indents nothing yet.
std::string indentStep(std::string_view text);

// Tab indents the caret's line, or every line the selection touches, by one step; Shift+Tab
// takes one step away; Return after a block heading starts the next line one step deeper, after
// any other line as deep as that line; Backspace in a line's leading spaces takes one step.
std::optional<ui::TextEdit> codeKey(ui::EditKey key, std::string_view text,
                                    ui::TextSelection selection);

// Ctrl+/: "# " before every line the selection touches (level with the least indented one), or
// taken away again where every line that holds anything has it.
ui::TextEdit toggleComments(std::string_view text, ui::TextSelection selection);

}  // namespace kel::editor
