#pragma once

#include <algorithm>
#include <string_view>

#include "platform/ui/text_metrics.h"

namespace kel::ui {

// The room the systems' controls keep around a caption: a push button's frame and padding on
// each side, a check box's mark and the gap after it, a group box's caption inset on the frame.
inline constexpr int kButtonCaptionMargin = 6;
inline constexpr int kToggleMarkWidth = 20;
inline constexpr int kGroupCaptionInset = 10;

// How wide a push button or a toggle must be for `caption` in `font`, as `metrics` measures it:
// at least `defined`.
inline int buttonWidthFor(const TextMetrics& metrics, const Font& font, std::string_view caption,
                          int defined) {
  return std::max(defined, metrics.measureText(font, caption).width + 2 * kButtonCaptionMargin);
}
inline int toggleWidthFor(const TextMetrics& metrics, const Font& font, std::string_view caption,
                          int defined) {
  return std::max(defined, metrics.measureText(font, caption).width + kToggleMarkWidth);
}

}  // namespace kel::ui
