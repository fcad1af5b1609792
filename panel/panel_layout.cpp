#include "panel/panel_layout.h"

#include <algorithm>

namespace kel::panel {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8;
// The two columns below this width: the right one needs its 496 pixels, the left one 240.
constexpr int kTwoColumns = kMargin + 240 + kGap + 496 + kMargin;
constexpr int kRightMinimum = 496;
// Under the timeline, above the call list: the note, the clock, the three inputs and the tasks.
constexpr int kControlsHeight = 208;

struct Column {
  int left;
  int width;
  int top;       // of the timeline
  int timeline;  // its height
  int trace;     // the call list's height
};

// The right column from the timeline down: every row at its place under the timeline, the
// buttons at their size, the sliders and labels taking the extra width.
void layRightColumn(PanelLayout& parts, std::size_t& next, const Column& c) {
  const auto put = [&](std::string_view name, view::Rect r) { parts[next++] = {name, r}; };
  const int extra = c.width - kRightMinimum;
  const int x = c.left;
  const int below = c.top + c.timeline;
  put("Timeline", {x, c.top, c.width, c.timeline});
  put("Note", {x, below + 4, c.width, 18});
  const int clock = below + 26;
  put("Pause", {x, clock, 80, 24});
  put("Step", {x + 84, clock, 64, 24});
  put("SpeedLabel", {x + 156, clock + 4, 80, 18});
  put("Speed", {x + 236, clock, 180 + extra, 24});
  put("Reset", {x + c.width - 72, clock, 72, 24});
  // Room for the longest reading ("Input 2: light, reads 100, light 100 %"), and half the extra
  // width, so that it is never cut under "Press".
  const int label = 252 + extra / 2;
  for (int input = 0; input < 3; ++input) {
    static constexpr std::array<std::array<std::string_view, 4>, 3> kNames{{
        {"Input1", "Press1", "Held1", "Level1"},
        {"Input2", "Press2", "Held2", "Level2"},
        {"Input3", "Press3", "Held3", "Level3"},
    }};
    const auto& names = kNames[static_cast<std::size_t>(input)];
    const int top = below + 58 + 32 * input;
    put(names[0], {x, top + 4, label, 18});
    put(names[1], {x + label, top, 64, 24});
    put(names[2], {x + label + 68, top, 64, 24});
    put(names[3], {x + label + 136, top, c.width - label - 136, 24});
  }
  // One task of the selected program at a time, picked by the slider, started and stopped.
  const int tasks = below + 154;
  put("TaskLabel", {x, tasks + 4, 152, 18});
  put("TaskNumber", {x + 156, tasks, c.width - 312, 24});
  put("RunTask", {x + c.width - 148, tasks, 72, 24});
  put("StopTask", {x + c.width - 72, tasks, 72, 24});
  put("TraceLabel", {x, below + 188, c.width - 364, 18});
  put("CopyTrace", {x + c.width - 360, below + 184, 60, 22});
  put("SaveCsv", {x + c.width - 296, below + 184, 92, 22});
  put("SavePng", {x + c.width - 200, below + 184, 92, 22});
  put("SaveInputs", {x + c.width - 104, below + 184, 104, 22});
  put("Trace", {x, below + kControlsHeight, c.width, c.trace});
}

}  // namespace

PanelLayout layoutPanel(view::Size inside) {
  // No window is larger than the largest a toolkit makes; beyond that the sums below would
  // overflow.
  const int w = std::clamp(inside.width, kMinimumInside.width, kLargestInside.width);
  const int h = std::clamp(inside.height, kMinimumInside.height, kLargestInside.height);
  PanelLayout parts{};
  std::size_t next = 0;
  if (w >= kTwoColumns) {
    // Two columns; the right one keeps its width until the left one has grown back to its
    // defined width, then the two share what is left two to three.
    const int extra = w - kDesignInside.width;
    const int left = extra >= 0 ? 360 + extra * 2 / 5 : 360 + extra;
    const int right = w - 2 * kMargin - kGap - left;
    const int free = h - 2 * kMargin - kControlsHeight;  // for the timeline and the call list
    const int timeline = free * 236 / 408;
    parts[next++] = {"Brick", {kMargin, kMargin, left, 220}};
    parts[next++] = {"Program",
                     {kMargin, kMargin + 220 + kGap, left, h - 2 * kMargin - 220 - kGap}};
    layRightColumn(parts, next, {kMargin + left + kGap, right, kMargin, timeline, free - timeline});
  } else {
    // One column: the brick and the program side by side on top, the rest under them.
    const int width = w - 2 * kMargin;
    const int free = h - 2 * kMargin - kGap - kControlsHeight;  // top row, timeline, call list
    const int top = free * 2 / 5;
    const int timeline = (free - top) / 2;
    const int brick = width * 2 / 5;
    parts[next++] = {"Brick", {kMargin, kMargin, brick, top}};
    parts[next++] = {"Program", {kMargin + brick + kGap, kMargin, width - brick - kGap, top}};
    layRightColumn(parts, next,
                   {kMargin, width, kMargin + top + kGap, timeline, free - top - timeline});
  }
  return parts;
}

}  // namespace kel::panel
