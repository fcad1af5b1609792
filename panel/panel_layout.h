#pragma once

#include <array>
#include <string_view>

#include "platform/view/geometry.h"

namespace kel::panel {

// Where each part of the panel goes for an inside of a given size. At the definition's size
// (kDesignInside) every part is where the definition puts it. Wider or taller, the brick, the
// program, the timeline, the sliders and the call list take the room; the buttons keep their
// size. Narrower than two columns need, the brick and the program go side by side above the
// rest. No two parts overlap and every part lies inside, at any size from kMinimumInside on.
struct PartPlace {
  std::string_view name;
  view::Rect place;
};
inline constexpr std::size_t kLaidOutParts = 31;  // every component but timers and commands
using PanelLayout = std::array<PartPlace, kLaidOutParts>;

inline constexpr view::Size kDesignInside{880, 600};
inline constexpr view::Size kMinimumInside{512, 552};
// The largest window the toolkits make (X11's and Win32's coordinates are 16-bit).
inline constexpr view::Size kLargestInside{32767, 32767};

// `inside` below the minimum is laid out as the minimum (the window shows part of it), above the
// largest as the largest.
PanelLayout layoutPanel(view::Size inside);

}  // namespace kel::panel
