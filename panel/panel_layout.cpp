#include "panel/panel_layout.h"

#include <algorithm>

namespace kel::panel {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8;
constexpr int kLeftMinimum = 240;
// The right column's width at the definition's captions; the left one needs 240.
constexpr int kRightMinimum = 496;
// Under the timeline, above the call list: the note, the clock, the three inputs and the tasks.
constexpr int kControlsHeight = 208;
// A label's line of its own above a row.
constexpr int kLabelLine = 22;
// The least a slider keeps when buttons beside it grow.
constexpr int kSliderMinimum = 60;

// The call list's four buttons side by side.
int traceButtons(const CaptionWidths& w) {
  return w.copy + 4 + w.saveCsv + 4 + w.savePng + 4 + w.saveInputs;
}

// Whether the call list's label fits beside its buttons in a column this wide.
bool traceLabelBeside(const CaptionWidths& w, int columnWidth) {
  return w.traceLabel + 4 + traceButtons(w) <= columnWidth;
}

// The right column's least width: the definition's, or what its widest row of controls takes.
int rightMinimum(const CaptionWidths& w) {
  const int clock = w.pause + 4 + w.step + 8 + 80 + kSliderMinimum + 8 + w.reset;
  const int input = w.reading + w.press + 4 + w.held + 4 + kSliderMinimum;
  const int tasks = 156 + kSliderMinimum + 8 + w.run + 4 + w.stop;
  // The call list's label goes above its buttons where the row has no room for it.
  return std::max({kRightMinimum, clock, input, tasks, traceButtons(w)});
}

// Under the timeline: the controls, with one more line where the call list's label stands
// above its buttons.
int controlsHeight(const CaptionWidths& w, int columnWidth) {
  return traceLabelBeside(w, columnWidth) ? kControlsHeight : kControlsHeight + kLabelLine;
}

struct Column {
  int left;
  int width;
  int top;       // of the timeline
  int timeline;  // its height
  int trace;     // the call list's height
};

// The right column from the timeline down: every row at its place under the timeline, the
// buttons at their size, the sliders and labels taking the extra width.
void layRightColumn(PanelLayout& parts, std::size_t& next, const Column& c,
                    const CaptionWidths& w) {
  const auto put = [&](std::string_view name, view::Rect r) { parts[next++] = {name, r}; };
  const int extra = c.width - kRightMinimum;
  const int x = c.left;
  const int right = x + c.width;
  const int below = c.top + c.timeline;
  put("Timeline", {x, c.top, c.width, c.timeline});
  put("Note", {x, below + 4, c.width, 18});
  const int clock = below + 26;
  put("Pause", {x, clock, w.pause, 24});
  const int step = x + w.pause + 4;
  put("Step", {step, clock, w.step, 24});
  const int speedLabel = step + w.step + 8;
  put("SpeedLabel", {speedLabel, clock + 4, 80, 18});
  put("Speed", {speedLabel + 80, clock, right - 8 - w.reset - speedLabel - 80, 24});
  put("Reset", {right - w.reset, clock, w.reset, 24});
  // Room for the longest reading, and half the extra width, so that it is never cut under
  // "Press"; the level's slider takes what the buttons leave.
  const int label =
      std::min(w.reading + extra / 2, c.width - w.press - 4 - w.held - 4 - kSliderMinimum);
  for (int input = 0; input < 3; ++input) {
    static constexpr std::array<std::array<std::string_view, 4>, 3> kNames{{
        {"Input1", "Press1", "Held1", "Level1"},
        {"Input2", "Press2", "Held2", "Level2"},
        {"Input3", "Press3", "Held3", "Level3"},
    }};
    const auto& names = kNames[static_cast<std::size_t>(input)];
    const int top = below + 58 + 32 * input;
    const int held = x + label + w.press + 4;
    put(names[0], {x, top + 4, label, 18});
    put(names[1], {x + label, top, w.press, 24});
    put(names[2], {held, top, w.held, 24});
    put(names[3], {held + w.held + 4, top, right - held - w.held - 4, 24});
  }
  // One task of the selected program at a time, picked by the slider, started and stopped.
  const int tasks = below + 154;
  const int stop = right - w.stop;
  const int run = stop - 4 - w.run;
  put("TaskLabel", {x, tasks + 4, 152, 18});
  put("TaskNumber", {x + 156, tasks, run - 8 - x - 156, 24});
  put("RunTask", {run, tasks, w.run, 24});
  put("StopTask", {stop, tasks, w.stop, 24});
  // The call list's buttons from the right; its label takes the rest, or the line above them
  // where the rest is too little for it.
  const bool beside = traceLabelBeside(w, c.width);
  const int buttons = beside ? below + 184 : below + 184 + kLabelLine;
  const int saveInputs = right - w.saveInputs;
  const int savePng = saveInputs - 4 - w.savePng;
  const int saveCsv = savePng - 4 - w.saveCsv;
  const int copy = saveCsv - 4 - w.copy;
  if (beside) {
    put("TraceLabel", {x, buttons + 4, copy - 4 - x, 18});
  } else {
    put("TraceLabel", {x, below + 186, c.width, 18});
  }
  put("CopyTrace", {copy, buttons, w.copy, 22});
  put("SaveCsv", {saveCsv, buttons, w.saveCsv, 22});
  put("SavePng", {savePng, buttons, w.savePng, 22});
  put("SaveInputs", {saveInputs, buttons, w.saveInputs, 22});
  put("Trace", {x, below + controlsHeight(w, c.width), c.width, c.trace});
}

}  // namespace

view::Size minimumInside(const CaptionWidths& widths) {
  return {std::max(kMinimumInside.width, 2 * kMargin + rightMinimum(widths)),
          kMinimumInside.height};
}

PanelLayout layoutPanel(view::Size inside, const CaptionWidths& widths) {
  // No window is larger than the largest a toolkit makes; beyond that the sums below would
  // overflow.
  const view::Size minimum = minimumInside(widths);
  const int w = std::clamp(inside.width, minimum.width, kLargestInside.width);
  const int h = std::clamp(inside.height, minimum.height, kLargestInside.height);
  const int rightLeast = rightMinimum(widths);
  PanelLayout parts{};
  std::size_t next = 0;
  if (w >= kMargin + kLeftMinimum + kGap + rightLeast + kMargin) {
    // Two columns; the right one keeps its width until the left one has grown back to its
    // defined width, then the two share what is left two to three.
    const int extra = w - kDesignInside.width;
    const int share = extra >= 0 ? 360 + extra * 2 / 5 : 360 + extra;
    const int left = std::min(share, w - 2 * kMargin - kGap - rightLeast);
    const int right = w - 2 * kMargin - kGap - left;
    // For the timeline and the call list.
    const int free = h - 2 * kMargin - controlsHeight(widths, right);
    const int timeline = free * 236 / 408;
    parts[next++] = {"Brick", {kMargin, kMargin, left, 220}};
    parts[next++] = {"Program",
                     {kMargin, kMargin + 220 + kGap, left, h - 2 * kMargin - 220 - kGap}};
    layRightColumn(parts, next, {kMargin + left + kGap, right, kMargin, timeline, free - timeline},
                   widths);
  } else {
    // One column: the brick and the program side by side on top, the rest under them.
    const int width = w - 2 * kMargin;
    // For the top row, the timeline and the call list.
    const int free = h - 2 * kMargin - kGap - controlsHeight(widths, width);
    const int top = free * 2 / 5;
    const int timeline = (free - top) / 2;
    const int brick = width * 2 / 5;
    parts[next++] = {"Brick", {kMargin, kMargin, brick, top}};
    parts[next++] = {"Program", {kMargin + brick + kGap, kMargin, width - brick - kGap, top}};
    layRightColumn(parts, next,
                   {kMargin, width, kMargin + top + kGap, timeline, free - top - timeline}, widths);
  }
  return parts;
}

}  // namespace kel::panel
