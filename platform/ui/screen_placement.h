#pragma once

#include <optional>

#include "platform/view/geometry.h"

namespace kel::ui {

// Where top-level windows go on a screen. Every rectangle here is in screen coordinates and is
// a window's outer frame; `screen` is the work area of the screen that shows the main window.

// Where the error box in cascade place `slot` (0, 1, 2, ...) goes. Where the screen has room
// beside `mainWindow`, every box lies there and none meets the main window, so that all of it
// stays visible and clickable: on the side with the longest cascade (right of it, left, below,
// above on a tie), the boxes cascading from the main window's edge and starting again at the
// edge once the room is used up. On a screen too small for that, a box lies as close beside the
// main window as fits, covering as little of it as it can, and always on the screen (its
// top-left corner at least).
// A box of a window beside the main one (the panel's) stands beside that window, `mainWindow`
// here, and never over `keepClear` (the main window's buttons) where the screen leaves any place
// for it clear of them.
view::Point placeErrorBox(int slot, view::Rect mainWindow, view::Size box, view::Rect screen,
                          const std::optional<view::Rect>& keepClear = std::nullopt);

// Where `window` goes so that its top-left corner is on `screen`: it stays where it is when the
// whole of it fits, moves in as far as needed when it sticks out, and when it is larger than the
// screen its top-left corner goes to the screen's; its size never changes.
view::Point keepOnScreen(view::Rect window, view::Rect screen);

}  // namespace kel::ui
