#include "platform/ui/zoom.h"

#include <algorithm>
#include <charconv>

namespace kel::ui {

int zoomIn(int percent) {
  const auto next = std::ranges::upper_bound(kZoomSteps, percent);
  return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int zoomOut(int percent) {
  const auto at = std::ranges::lower_bound(kZoomSteps, percent);
  return at == kZoomSteps.begin() ? kZoomSteps.front() : *(at - 1);
}

int zoomed(int size, int percent) {
  return std::max(1, (size * percent + 50) / 100);
}

std::string zoomSetting(std::string_view formName) {
  return std::string(formName) + "/Zoom";
}

std::string zoomText(int percent) {
  return std::to_string(percent);
}

std::optional<int> parseZoom(std::string_view text) {
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (percent < kZoomSteps.front() || percent > kZoomSteps.back()) return std::nullopt;
  return percent;
}

}  // namespace kel::ui
