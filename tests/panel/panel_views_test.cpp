// The panel's views as painted through the neutral painter, and their words for screen readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/brick_view.h"
#include "panel/program_view.h"
#include "panel/timeline_view.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

bool inside(view::Rect area, view::Size size) {
  return view::Rect{0, 0, size.width, size.height}.encloses(area);
}
bool inside(view::Point point, view::Size size) {
  return view::Rect{0, 0, size.width, size.height}.contains(point);
}

// The model belongs to the derived class, so it is built once the base fixture has its runtime and
// destroyed before that runtime goes.
class PanelViewTest : public ControlFixture {
 protected:
  // Runs the example from virtual time 0 for `length`.
  void run(const std::vector<Call>& calls, VirtualTime length) {
    send(calls);
    ok(op::RunTask, {I2(0)});
    // advanceTo takes an instant, not a distance: the clock ends at exactly `length`, which is
    // also how long the task has had if nothing moved the clock before.
    brick().advanceTo(length);
  }

  panel::PanelModel model{runtime()};
};

TEST_F(PanelViewTest, TheTimelineDrawsEachEdgeWhereItsInstantFalls) {
  run(kLoop, 6s);
  // 600 pixels for 6 s: 10 ms a pixel.
  const view::Size size{panel::kTimelineLabelWidth + 4 + 600, 9 * 20 + panel::kTimelineAxisHeight};
  RecordingPainter painter;
  panel::paintTimeline(painter, size, model.runtime().history(), 0ms, 6s);

  // Gives the x of each vertical line lying wholly within the signal's row, in the order painted.
  // Traces and grid lines that run across are left out, and so is a line through several rows. An
  // edge painted twice or out of order makes the comparison fail.
  const auto edges = [&](int signal) {
    const view::Rect row = panel::timelineRow(signal, size);
    std::vector<int> xs;
    for (const auto& line : painter.lines) {
      if (line.from.x == line.to.x && line.from.x >= panel::kTimelineLabelWidth &&
          line.from.y >= row.top && line.to.y < row.bottom()) {
        xs.push_back(line.from.x);
      }
    }
    return xs;
  };
  std::vector<int> halfSeconds;
  // A and C switch every 500 ms, which is 50 pixels. The first edge is at 0.5 s (50) and the ninth
  // at 4.5 s (450), where the fifth and last pass switches them off.
  for (int k = 1; k <= 9; ++k) halfSeconds.push_back(panel::kTimelineLabelWidth + 50 * k);
  EXPECT_EQ(edges(powerSignal(0)), halfSeconds) << "A: off at 0.5 s, on at 1 s, ...";
  EXPECT_EQ(edges(powerSignal(2)), halfSeconds);
  // A line at the plot's left edge would be found too, so this also shows that switching on at 0 s
  // draws no edge.
  EXPECT_TRUE(edges(powerSignal(1)).empty()) << "B stays on";
  EXPECT_TRUE(edges(directionSignal(0)).empty());

  for (const char* label : {"A off", "B on", "C off", "A fwd", "in 1: 1023", "0 s", "3 s", "6 s"}) {
    EXPECT_NE(std::ranges::find(painter.texts, label), painter.texts.end()) << label;
  }
  for (const auto& fill : painter.fills) EXPECT_TRUE(inside(fill.area, size));
  for (const auto& line : painter.lines) {
    EXPECT_TRUE(inside(line.from, size) && inside(line.to, size));
  }
}

// A light input at 40 % and at 0 sits a few pixels apart on a small row: each level wide enough
// for it carries its value, and a reset is marked where it happened, in the picture and in words.
TEST_F(PanelViewTest, TheTimelineWritesTheInputsLevelsAndMarksAReset) {
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(1), I2(3)});
  ok(op::SetupSensorMode, {I2(1), I2(4), I2(0)});
  // At 10 ms a pixel the changes fall at 100, 300, 305 and 310. That makes five stretches: 40 for
  // 100 pixels, 0 for 200, then 40 and 0 for 5 each, and 40 for the rest.
  const struct {
    VirtualTime at;
    int percent;
  } levels[] = {{1s, 0}, {3s, 40}, {3050ms, 0}, {3100ms, 40}};  // the 50 ms levels: 5 pixels
  ASSERT_EQ(brick().inputValue(1), 40) << "a light input starts in a room at 40 %";
  for (const auto& level : levels) {
    // The clock moves first, so that the new level is recorded at that instant.
    brick().advanceTo(level.at);
    model.setLight(1, level.percent);
  }
  brick().advanceTo(4500ms);
  // The reset does not set the clock back: time goes on to 6 s and the history keeps what came
  // before.
  model.reset();
  brick().advanceTo(6s);

  const view::Size size{panel::kTimelineLabelWidth + 4 + 600, 9 * 20 + panel::kTimelineAxisHeight};
  RecordingPainter painter;
  panel::paintTimeline(painter, size, model.runtime().history(), 0ms, 6s);
  const view::Rect row = panel::timelineRow(readingSignal(1), size);
  std::vector<std::pair<int, std::string>> written;  // on input 2's row, right of the labels
  std::vector<view::Rect> areas;
  // texts and textAreas run in parallel, one entry for each text painted. The test on the left
  // edge drops the row's own label, which stands before the plot.
  for (std::size_t i = 0; i < painter.texts.size(); ++i) {
    const view::Rect area = painter.textAreas[i];
    if (area.left >= panel::kTimelineLabelWidth && area.top >= row.top && area.top < row.bottom()) {
      written.emplace_back(area.left, painter.texts[i]);
      areas.push_back(area);
    }
  }
  const int x0 = panel::kTimelineLabelWidth;
  // Words start 2 pixels into their stretch. The last 40 is written once, at 3.1 s, because the
  // reset at 4.5 s does not break the level in two.
  const std::vector<std::pair<int, std::string>> expected{
      {x0 + 2, "40"}, {x0 + 100 + 2, "0"}, {x0 + 310 + 2, "40"}};
  EXPECT_EQ(written, expected) << "the levels of 5 pixels get no words";
  for (const view::Rect area : areas) EXPECT_TRUE(row.encloses(area)) << area.top;

  const auto reset = std::ranges::find(painter.texts, "Reset");
  ASSERT_NE(reset, painter.texts.end());
  EXPECT_EQ(painter.textAreas[static_cast<std::size_t>(reset - painter.texts.begin())].left,
            x0 + 450 + 2);
  // The row numbered kSignalCount is one past the last signal, so the pixel above its top is where
  // the signal rows end. The mark has to reach from there to the very top as one line.
  const bool line = std::ranges::any_of(painter.lines, [&](const auto& l) {
    return l.from.x == x0 + 450 && l.to.x == x0 + 450 && l.from.y == 0 &&
           l.to.y == panel::timelineRow(kSignalCount, size).top - 1;
  });
  EXPECT_TRUE(line) << "a line through every row at 4.5 s";

  const std::string words = panel::timelineText(model.runtime().history(), 0ms, 6s);
  EXPECT_TRUE(words.ends_with(" Reset at 4.500 s.")) << words;
  EXPECT_EQ(panel::timelineText(model.runtime().history(), 5s, 6s).find("Reset"), std::string::npos)
      << "a reset outside the window is not in its words";
}

TEST(TimelineAxis, MarksSecondsWithinTheFirstHourAndHoursMinutesSecondsPastIt) {
  const struct {
    long long seconds;
    const char* text;
  } marks[] = {{0, "0 s"},        {59, "59 s"},       {3599, "3599 s"},
               {3600, "1:00:00"}, {18752, "5:12:32"}, {36005, "10:00:05"}};
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.seconds);
    EXPECT_EQ(panel::axisText(mark.seconds), mark.text);
  }
}

TEST_F(PanelViewTest, TheTimelineInWordsGivesEachSignalAndItsChanges) {
  run(kLoop, 6s);
  // The state given is the one at the window's end: A is on from 0 s but off by 6 s, so it reads
  // off. Switching on at 0 s is not among the 9 changes.
  EXPECT_EQ(panel::timelineText(model.runtime().history(), 0ms, 6s),
            "Timeline from 0.000 s to 6.000 s: output A off, 9 changes; output B on, 0 changes; "
            "output C off, 9 changes; output A forward, 0 changes; output B forward, 0 changes; "
            "output C forward, 0 changes; input 1 reads 1023, 0 changes; input 2 reads 1023, 0 "
            "changes; input 3 reads 1023, 0 changes.");
  // A change at the window's start is not counted, one at its end is: of A's changes at 2, 2.5 and
  // 3 s the last two count.
  EXPECT_EQ(panel::timelineText(model.runtime().history(), 2s, 3s).substr(0, 60),
            "Timeline from 2.000 s to 3.000 s: output A on, 2 changes; ou");
}

TEST_F(PanelViewTest, TheTimelineFollowsTheClockUntilScrolledBackAndStopsAtTheHistory) {
  run(kLoop, 30s);
  panel::TimelineWindow window;
  EXPECT_TRUE(window.following());
  EXPECT_EQ(window.end(30s), 30s);
  EXPECT_EQ(window.begin(30s), 20s);
  window.scroll(-5s, model.runtime().history(), 30s);
  EXPECT_FALSE(window.following());
  EXPECT_EQ(window.end(40s), 25s) << "scrolled back, it stays put while the clock goes on";
  // Scrolling back stops where the window begins at the start of the history, so its end is one
  // span later.
  window.scroll(-1h, model.runtime().history(), 40s);
  EXPECT_EQ(window.end(40s),
            model.runtime().history().start() + panel::TimelineWindow::kDefaultSpan);
  // Scrolling forward stops at the clock, and reaching it makes the window follow again.
  window.scroll(1h, model.runtime().history(), 40s);
  EXPECT_TRUE(window.following());
  EXPECT_EQ(window.end(50s), 50s);
  // With 3 s run and a span of 10 s the window is not shortened; it ends at 10 s, beyond the
  // clock.
  EXPECT_EQ(window.end(3s, 0s), 10s) << "early on, the window starts where the history does";
  EXPECT_EQ(window.begin(3s, 0s), 0s);
}

TEST_F(PanelViewTest, TracesStopAtNowWhenTheWindowReachesBeyondIt) {
  run(kLoop, 3s);
  const view::Size size{panel::kTimelineLabelWidth + 4 + 600, 9 * 20 + panel::kTimelineAxisHeight};
  RecordingPainter painter;
  // The last argument is the present instant, 3 s, while the window runs on to 6 s.
  panel::paintTimeline(painter, size, model.runtime().history(), 0ms, 6s, 3s);
  int rightmost = 0;
  for (const auto& line : painter.lines) {
    // The traces, not the rows' grid lines (which start at the left edge) or the axis.
    if (line.from.x >= panel::kTimelineLabelWidth &&
        line.from.y < panel::timelineRow(kSignalCount, size).top) {
      rightmost = std::max({rightmost, line.from.x, line.to.x});
    }
  }
  EXPECT_EQ(rightmost, panel::kTimelineLabelWidth + 300) << "3 s of 6: half way, not the edge";
}

TEST_F(PanelViewTest, TheProgramMarksTheRunningLineAndPutsNotesFirst) {
  run(kWhile, 200ms);
  const auto lines = panel::programLines(model.program(), model.endNotes());
  const view::Size size{300, 400};
  RecordingPainter painter;
  panel::paintProgram(painter, size, lines, 0);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_TRUE(lines[6].current);
  EXPECT_EQ(lines[6].text, "wait 0.50 s");
  const auto marked = std::ranges::find_if(painter.fills, [](const auto& fill) {
    return fill.area.top == 2 + 6 * panel::kProgramLineHeight;
  });
  EXPECT_NE(marked, painter.fills.end()) << "the current line is highlighted";
  EXPECT_NE(std::ranges::find(painter.texts, ">"), painter.texts.end());
  for (const auto& area : painter.textAreas) EXPECT_TRUE(inside(area, size));

  brick().advanceBy(20s);
  const auto after = panel::programLines(model.program(), model.endNotes());
  EXPECT_EQ(panel::programText(after).substr(0, 70),
            "# Task 0 ended at 10.000 s and left output B on.\nProgram 3\nTask 0\n  fo");
  RecordingPainter scrolled;
  panel::paintProgram(scrolled, size, after, 3);
  ASSERT_FALSE(scrolled.texts.empty());
  EXPECT_EQ(scrolled.texts[0], "forward A B C") << "painted from the line asked for";
}

// A view of 5 lines over 11: a scroll bar whose thumb goes where the view is, presses on it that
// scroll, and the running line brought into view.
TEST_F(PanelViewTest, AProgramLongerThanItsViewShowsAScrollBarThatScrollsIt) {
  run(kWhile, 200ms);
  const auto lines = panel::programLines(model.program(), model.endNotes());
  ASSERT_EQ(lines.size(), 11u);
  const view::Size size{300, 2 + 5 * panel::kProgramLineHeight};
  ASSERT_EQ(panel::programLinesShown(size), 5u);
  // Finds the thumb by its left edge, 2 pixels inside the bar, and gives its top, or -1 if none
  // was painted.
  const auto thumbTop = [&](std::size_t first) {
    RecordingPainter painter;
    panel::paintProgram(painter, size, lines, first);
    int top = -1;
    for (const auto& fill : painter.fills) {
      if (fill.area.left == size.width - panel::kScrollBarWidth + 2) top = fill.area.top;
    }
    for (const auto& area : painter.textAreas) {
      EXPECT_LE(area.left + area.width, size.width - panel::kScrollBarWidth)
          << "no text under the bar";
    }
    return top;
  };
  EXPECT_EQ(thumbTop(0), 0) << "at the top";
  EXPECT_GT(thumbTop(6), thumbTop(3)) << "further down";
  EXPECT_EQ(thumbTop(6) + (2 + 5 * panel::kProgramLineHeight) * 5 / 11, size.height)
      << "at the bottom";
  RecordingPainter all;
  panel::paintProgram(all, {300, 400}, lines, 0);
  for (const auto& fill : all.fills) {
    EXPECT_NE(fill.area.left, 300 - panel::kScrollBarWidth + 2) << "all lines fit: no scroll bar";
  }

  // `first` is the line the view should start at after the press: the bar's height covers starts 0
  // to 6, so its middle gives 3.
  const struct {
    view::Point at;
    std::optional<std::size_t> first;
  } presses[] = {
      {{size.width - 5, 0}, 0},
      {{size.width - 5, size.height - 1}, 6},
      {{size.width - 5, size.height / 2}, 3},
      {{size.width - panel::kScrollBarWidth - 1, 10}, std::nullopt},  // left of the bar: text
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.at.y);
    EXPECT_EQ(panel::scrollBarAt(press.at, size, lines.size()), press.first);
  }
  // This point would be on the bar, but all 11 lines fit and there is none to press.
  EXPECT_EQ(panel::scrollBarAt({295, 10}, {300, 400}, lines.size()), std::nullopt);

  const struct {
    std::size_t first, line, want;
  } views[] = {{0, 2, 0}, {0, 4, 0}, {0, 5, 1}, {0, 10, 6}, {6, 3, 3}, {6, 7, 6}};
  for (const auto& v : views) {
    SCOPED_TRACE(std::to_string(v.first) + " " + std::to_string(v.line));
    EXPECT_EQ(panel::bringIntoView(v.first, v.line, 5), v.want);
  }
}

TEST_F(PanelViewTest, TheLargeBrickShowsProgramsTasksOutputsAndInputsAtAnySize) {
  run(kIfThenElse, 100ms);
  EXPECT_EQ(
      panel::brickViewText(brick()),
      "Brick on, link open, program 3 selected, task 0 running. Program 0: no tasks. Program 1: "
      "no tasks. Program 2: no tasks. Program 3: tasks 0. Program 4: no tasks. Output A off "
      "forward. Output B off forward. Output C on forward. Input 1: touch, boolean, reads 0. "
      "Input 2: light, percent, reads 40. Input 3: touch, boolean, reads 0.");
  std::vector<int> heights;
  for (const view::Size size : {panel::kBrickViewSize, view::Size{720, 440}}) {
    SCOPED_TRACE(size.width);
    RecordingPainter painter;
    panel::paintBrickView(painter, size, brick());
    for (const char* text : {"ON", "link open", "task 0 running", "P3", "0", "C", "on > forward",
                             "input 1: touch", "boolean", "40"}) {
      EXPECT_NE(std::ranges::find(painter.texts, text), painter.texts.end()) << text;
    }
    for (const auto& fill : painter.fills) EXPECT_TRUE(inside(fill.area, size));
    for (const auto& area : painter.textAreas) EXPECT_TRUE(inside(area, size));
    // The tallest text stands for the scale of the whole picture; 720 x 440 has to come out at
    // exactly twice the first.
    heights.push_back(*std::ranges::max_element(painter.textHeights));
  }
  EXPECT_EQ(heights[1], 2 * heights[0]) << "the text scales with the window";
}

}  // namespace
}  // namespace kel::sim::test
