#pragma once

#include <array>
#include <string_view>

#include "platform/view/geometry.h"

namespace kel::panel {

// Where each part of the panel goes for an inside of a given size. At the definition's size
// (kDesignInside) every part is where the definition puts it, with the definition's captions.
// Wider or taller, the brick, the program, the timeline, the sliders and the call list take the
// room; the buttons keep their size. Narrower than two columns need, the brick and the program go
// side by side above the rest. No two parts overlap and every part lies inside, at any size from
// the minimum on. Captions wider than the definition's places (another language's) widen their
// buttons, the sliders and the left column giving the room, and the minimum grows with them;
// the call list's label goes on a line of its own above its buttons where their row has no room
// for it.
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

// How wide the buttons, the toggles and the call list's label are: each its defined width, or
// what its caption needs where that is more (captionWidths() measures them).
struct CaptionWidths {
  int pause = 80;
  int step = 64;
  int reset = 72;
  int press = 64;
  int held = 64;
  int run = 72;
  int stop = 72;
  int copy = 60;
  int saveCsv = 92;
  int savePng = 92;
  int saveInputs = 104;
  int traceLabel = 132;
  int reading = 252;  // an input's label at its longest ("Input 2: light, reads 100, light 100 %")
};

// The least inside the panel takes with these captions: kMinimumInside, wider where a row of the
// controls needs more.
view::Size minimumInside(const CaptionWidths& widths = {});

// `inside` below the minimum is laid out as the minimum (the window shows part of it), above the
// largest as the largest.
PanelLayout layoutPanel(view::Size inside, const CaptionWidths& widths = {});

}  // namespace kel::panel
