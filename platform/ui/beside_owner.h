#pragma once

#include "platform/ui/form.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// Puts `window` beside the shown window of `owner` (the main window), as placeBeside says: its
// frame's size as it is where the screen has room, and never smaller than `minimumInside`; clear
// of the whole owner where the screen has room, else of its buttons, which stay clickable.
// Nothing moves while `owner` has no window.
void placeBesideOwner(WindowPeer& window, const Form& owner, view::Size minimumInside);

}  // namespace kel::ui
