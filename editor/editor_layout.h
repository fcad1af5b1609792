#pragma once

#include <string_view>
#include <vector>

#include "platform/view/geometry.h"

namespace kel::editor {

// Where each part of the program editor goes for an inside of a given size. The text and the
// calls beside it take the room a larger window gives, the text most, and below the calls where
// a debugged run stands, with the rows that set a variable's value and a breakpoint's condition;
// the buttons keep their size, the debugger's on a row under Check, Download, Run and Stop. Where
// the top row has no room for the file buttons, they go on a row of their own. The find and replace
// rows are there only while they are shown. No two parts overlap and every part lies inside at any
// size from the minimum on. Captions wider than the definition's places (another language's) widen
// their buttons and labels, the fields and the text giving the room, and the minimum grows with
// them.
struct EditorPart {
  std::string_view name;
  view::Rect place;
};

inline constexpr view::Size kDesignInside{800, 600};
inline constexpr view::Size kMinimumInside{510, 580};

// How wide each group of buttons and labels is: the definition's width, or what the widest
// caption of the group needs where that is more (captionWidths() measures them).
struct CaptionWidths {
  int startLabel = 80;
  int fileButton = 88;  // Open..., Save..., Help
  int textLabel = 96;
  int findLabel = 90;    // Find:, Replace with:
  int findButton = 88;   // Find next, Close, Replace, Replace all
  int action = 88;       // Check, Download, Run, Stop
  int debug = 92;        // Debug, Continue, Step, Step back, Continue back
  int momentLabel = 72;  // Value:, Condition:
  int setButton = 56;    // the two Set buttons
};

// The least inside the editor takes with these captions: kMinimumInside, wider where a row needs
// more.
view::Size minimumInside(const CaptionWidths& widths = {});

// `inside` below the minimum is laid out as the minimum (the window shows part of it).
std::vector<EditorPart> layoutEditor(view::Size inside, bool findShown,
                                     const CaptionWidths& widths = {});

}  // namespace kel::editor
