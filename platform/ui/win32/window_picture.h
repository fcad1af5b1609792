#pragma once

#include <windows.h>

#include <string>

namespace kel::ui::win32 {

// Saves the inside of the top-level window `window` as a PNG file at `path` (UTF-8). Each part is
// asked to paint itself into the picture (WM_PRINT), bottom first, so the picture shows the
// window whatever lies over it on the screen. It is saved whole or not at all; a failure throws
// kel::Error naming the path and the reason.
void saveWindowPicture(HWND window, const std::string& path);

}  // namespace kel::ui::win32
