#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/geometry.h"

namespace kel::ui {

// Where a second window goes beside the main one. Every rectangle is in screen coordinates and
// a window's outer frame; `screen` is the work area of the main window's screen.
//
// Where the screen has room for at least `minimum` beside `owner`, the window lies there, as
// large as `preferred` where it fits, and covers none of the owner: on the side with the most
// room for it (right, left, below, above on a tie), level with the owner's top or left edge. On a
// screen too small for that the same holds for `keepClear` (the owner's buttons), so the window
// covers some of the owner but none of what a person clicks there. Failing both, it lies at the
// owner's right edge, at least `minimum` large, moved onto the screen.
view::Rect placeBeside(view::Rect owner, view::Rect keepClear, view::Size preferred,
                       view::Size minimum, view::Rect screen);

// The window a second one goes beside, as placeBeside takes it: its frame, what a person clicks
// there, and the work area of its screen, all in screen coordinates. A form of ours tells it
// (see besideForm), and so does a window of another program's that hosts a control of ours.
struct Beside {
  view::Rect frame;
  view::Rect keepClear;
  view::Rect screen;
};

// Whether `place` (a window's outer frame) lies wholly on one of `screens` (their work areas),
// and so fits it: a saved place is used only then. Any numbers, however large, are judged
// without overflow.
bool liesOnAScreen(view::Rect place, const std::vector<view::Rect>& screens);

// A window's place as a setting's text ("left,top,width,height") and back; a text that is not
// four whole numbers, or a size that is not positive, is no place.
std::string placeText(view::Rect place);
std::optional<view::Rect> parsePlace(std::string_view text);

}  // namespace kel::ui
