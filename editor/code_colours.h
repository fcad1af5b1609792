#pragma once

#include <string_view>
#include <vector>

#include "language/diagnostic.h"
#include "platform/ui/text_editor.h"
#include "platform/view/geometry.h"

namespace kel::editor {

// The colours of a program text: each keeps a contrast of at least 4.5 to 1 against the text's
// background and the caret line's, whatever the desktop's colours (the text sets both).
struct CodeColours {
  view::Color command;  // the word a line starts with
  view::Color number;
  view::Color value;  // "var 3", "input 2"
  view::Color comment;
  view::Color error;  // a fault's wavy line, its mark in the margin
  view::Color warning;
};

inline constexpr ui::TextColours kTextColours{{0, 0, 0}, {255, 255, 255}, {232, 240, 254}};
inline constexpr CodeColours kCodeColours{{0, 51, 179},  {150, 40, 110}, {0, 108, 112},
                                          {78, 106, 72}, {190, 0, 0},    {150, 82, 0}};

// The colours of one line, in the characters the editor counts.
std::vector<ui::TextSpan> lineColours(std::string_view line);

// The marks of one line's diagnostics (those of the whole text's check on that line): under the
// word each points at, in its severity's colour, with its words as the tooltip.
std::vector<ui::TextMark> lineMarks(std::string_view line, int number,
                                    std::span<const language::Diagnostic> diagnostics);

}  // namespace kel::editor
