#pragma once

#include <windows.h>

#include <optional>

#include "platform/ui/beside_placement.h"

namespace kel::ui::win32 {

// The top-level window that holds `window` (a control's face in another program's window), as a
// second window goes beside it: its frame, the rectangle round its visible push buttons (what a
// person clicks there; all of it where it has none) and its monitor's work area. None where there
// is no such window.
std::optional<Beside> besideWindow(HWND window);

}  // namespace kel::ui::win32
