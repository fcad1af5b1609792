#pragma once

#include <string_view>
#include <vector>

#include "platform/view/geometry.h"

namespace kel::editor {

// Where each part of the program editor goes for an inside of a given size. The text and the
// calls beside it take the room a larger window gives, the text most; the buttons keep their
// size. Where the top row has no room for the file buttons, they go on a row of their own. The
// find and replace rows are there only while they are shown. No two parts overlap and every part
// lies inside at any size from kMinimumInside on.
struct EditorPart {
  std::string_view name;
  view::Rect place;
};

inline constexpr view::Size kDesignInside{800, 580};
inline constexpr view::Size kMinimumInside{500, 470};

// `inside` below the minimum is laid out as the minimum (the window shows part of it).
std::vector<EditorPart> layoutEditor(view::Size inside, bool findShown);

}  // namespace kel::editor
