#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kel::ui {

// How large a window shows its text (the editor its program, the panel its drawings), in percent
// of the size its definition gives: Ctrl+plus and Ctrl+minus go a step up and down, Ctrl+0 back
// to 100. Kept between runs as a setting of the window's own, as its place is.
inline constexpr std::array<int, 11> kZoomSteps{50, 67, 80, 90, 100, 110, 125, 150, 200, 250, 300};
inline constexpr int kNoZoom = 100;

// The step after `percent` and the one before it, staying at the last and the first.
int zoomIn(int percent);
int zoomOut(int percent);
// `size` (a font's pixels, say) at `percent`, never below 1.
int zoomed(int size, int percent);

// The setting a window's zoom is kept under ("Editor/Zoom" for the form "Editor"), and its text
// and back: a whole number between the first and the last step; anything else is no zoom.
std::string zoomSetting(std::string_view formName);
std::string zoomText(int percent);
std::optional<int> parseZoom(std::string_view text);

}  // namespace kel::ui
