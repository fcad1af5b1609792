// What the open panel shows again after a change: each part only when an aspect it shows moved,
// the program's lines by their marks alone while only the tasks moved on, the call list's lines
// each put into words once. Each short way must show what the whole way would.
#include "panel/panel_refresh.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "panel/panel_model.h"
#include "panel/program_lines.h"
#include "panel/trace_lines.h"
#include "simulator/call_trace.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::panel {

// So that a failing comparison says which parts differ.
inline void PrintTo(const PanelChanges& c, std::ostream* out) {
  *out << "{brick " << c.brick << ", programWhole " << c.programWhole << ", programMarks "
       << c.programMarks << ", timeline " << c.timeline << ", trace " << c.trace << ", clock "
       << c.clock << ", inputs " << c.inputs << ", any " << c.any << "}";
}

namespace {

using namespace std::chrono_literals;
using sim::test::I2;
using sim::test::Str;
namespace op = sim::test::op;

struct Moved {
  const char* what;
  std::function<void(sim::BrickRuntime::Revisions&)> move;
  PanelChanges shows;
};

const Moved kMoved[] = {
    {"nothing", [](auto&) {}, {}},
    {"a call came", [](auto& r) { ++r.trace; }, {.trace = true, .any = true}},
    {"an output or a variable",
     [](auto& r) { ++r.brick.state; },
     {.brick = true, .programMarks = true, .inputs = true, .any = true}},
    {"a task moved on", [](auto& r) { ++r.brick.positions; }, {.programMarks = true, .any = true}},
    {"a task moved on and set a variable",
     [](auto& r) {
       ++r.brick.positions;
       ++r.brick.state;
     },
     {.brick = true, .programMarks = true, .inputs = true, .any = true}},
    {"a task started or ended",
     [](auto& r) {
       ++r.brick.running;
       ++r.brick.positions;
     },
     {.brick = true, .programWhole = true, .any = true}},
    {"a download",
     [](auto& r) { ++r.brick.programs; },
     {.brick = true, .programWhole = true, .any = true}},
    {"the link", [](auto& r) { ++r.brick.power; }, {.brick = true, .any = true}},
    {"the history", [](auto& r) { ++r.history; }, {.timeline = true, .any = true}},
    {"the clock paused",
     [](auto& r) { ++r.clock; },
     {.timeline = true, .clock = true, .any = true}},
};

class WhatMoved : public testing::TestWithParam<Moved> {};

TEST_P(WhatMoved, ShowsAgainThePartsThatShowIt) {
  const sim::BrickRuntime::Revisions shown{{3, 4, 5, 6, 7}, 8, 9, 10};
  sim::BrickRuntime::Revisions now = shown;
  GetParam().move(now);
  EXPECT_EQ(changesBetween(shown, now), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Panel, WhatMoved, testing::ValuesIn(kMoved),
                         [](const testing::TestParamInfo<Moved>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(ShownRevisions, ShowEverythingFirstAndAfterThePanelWasClosed) {
  ShownRevisions shown;
  const sim::BrickRuntime::Revisions now{{1, 1, 1, 1, 1}, 1, 1, 1};
  const PanelChanges everything{true, true, false, true, true, true, true, true};
  EXPECT_EQ(shown.take(now), everything);
  EXPECT_EQ(shown.take(now), PanelChanges{}) << "nothing moved since";
  shown.forget();
  EXPECT_EQ(shown.take(now), everything);
}

// The program's lines kept between refreshes against the lines made whole, as a screen reader
// reads them (the running line, the marks, the variables' values).
class ProgramLinesKept : public sim::test::ControlFixture {
 protected:
  std::string kept() const { return programText(lines.lines()); }
  std::string whole() const {
    ProgramLines fresh;
    fresh.rebuild(model);
    EXPECT_EQ(fresh.firstCurrent(), lines.firstCurrent());
    return programText(fresh.lines());
  }

  PanelModel model{runtime()};
  ProgramLines lines;
};

struct Run {
  const char* name;
  const std::vector<sim::test::Call>* example;
  std::vector<sim::VirtualTime> updates;  // after the start; no task starts or ends between
};

const Run kRuns[] = {
    {"Loop", &sim::test::kLoop, {100ms, 600ms, 1100ms, 3300ms, 4900ms}},
    {"While", &sim::test::kWhile, {250ms, 1250ms, 2750ms, 7000ms}},
};

class ProgramLinesKeptWhileTasksMoveOn : public ProgramLinesKept,
                                         public testing::WithParamInterface<Run> {};

TEST_P(ProgramLinesKeptWhileTasksMoveOn, SayWhatLinesMadeWholeSay) {
  send(*GetParam().example);
  ok(op::RunTask, {I2(0)});
  lines.rebuild(model);
  const std::string atStart = kept();
  const sim::VirtualTime start = brick().now();
  for (const sim::VirtualTime at : GetParam().updates) {
    SCOPED_TRACE(at.count());
    brick().advanceTo(start + at);
    ASSERT_TRUE(brick().taskRunning(0));
    lines.update(brick());
    EXPECT_EQ(kept(), whole());
  }
  EXPECT_NE(kept(), atStart) << "the run moved on";
}

INSTANTIATE_TEST_SUITE_P(Panel, ProgramLinesKeptWhileTasksMoveOn, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<Run>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ProgramLinesKept, AnotherRunsMarksAndAnEndedTasksLineGo) {
  send(sim::test::kLoop);
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(1200ms);
  lines.rebuild(model);
  ASSERT_NE(kept().find("# pass 2 of 5"), std::string::npos) << kept();
  brick().reset();  // the marks and the running line go; the heading is the rebuild's
  lines.update(brick());
  EXPECT_EQ(kept().find("# pass"), std::string::npos) << kept();
  EXPECT_EQ(kept().find('>'), std::string::npos) << kept();
  EXPECT_EQ(lines.firstCurrent(), std::nullopt);
}

// The call list against every entry put into words anew, through folds, new calls and the
// trace's bound.
TEST(TraceLines, AreTheEntriesWordsAsTheTraceChanges) {
  sim::CallTrace trace(5);
  TraceLines lines;
  const com::Variant yes = com::Variant::boolean(true);
  const com::Variant forty = I2(40);
  const std::vector<com::Variant> sensor{I2(9), I2(1)};
  const std::vector<com::Variant> outputs{Str("02")};
  const auto read = [&](int ms) {
    trace.record(sim::VirtualTime(ms), op::ReadValue, com::InvokeKind::method, sensor, com::hr::ok,
                 &forty, nullptr);
  };
  const auto command = [&](int ms) {
    trace.record(sim::VirtualTime(ms), op::SwitchOn, com::InvokeKind::method, outputs, com::hr::ok,
                 &yes, nullptr);
  };
  const std::vector<std::function<void(int)>> steps{
      read, read, command, read, command, command, command, read, command, command, read, read};
  int ms = 0;
  for (const auto& step : steps) {
    step(ms += 200);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < trace.size(); ++i) words.push_back(trace[i].text());
    EXPECT_EQ(lines.of(trace), words) << "after the call at " << ms << " ms";
  }
}

}  // namespace
}  // namespace kel::panel
