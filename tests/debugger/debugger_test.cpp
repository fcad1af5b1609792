// The debugger's model over the simulated brick: breakpoints on the lines of a text (landing on
// the next line that runs, with conditions in the language's words), what it shows at the moment
// a run stands at, and its refusals.
#include "debugger/debugger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/debugger/debugger_test_support.h"
#include "tests/support/case_name.h"

namespace kel::debugger::test {
namespace {

const auto named = [](const auto& info) { return kel::testing::caseName(info.param.name); };

// Every kind of line; the line numbers in the comments are the text's.
constexpr const char* kEveryKind =
    "Program 2\n"           // 1
    "Task 0\n"              // 2
    "  # outputs first\n"   // 3
    "  forward A B C\n"     // 4
    "  var 3 = 1\n"         // 5
    "\n"                    // 6
    "  while var 3 < 3\n"   // 7
    "    on A\n"            // 8
    "    wait 0.25 s\n"     // 9
    "    var 3 += 1\n"      // 10
    "  repeat 2 times\n"    // 11
    "    off A\n"           // 12
    "  if input 1 = 1\n"    // 13
    "    reverse B\n"       // 14
    "  else\n"              // 15
    "    on C\n"            // 16
    "  input 2 is light\n"  // 17
    "  wait 0.50 s\n"       // 18
    "  off C\n";            // 19

struct LineBreak {
  const char* name;
  int line;    // where the breakpoint is asked for
  int landed;  // where it goes
  int ms;      // when the run first stops there
};

class BreakpointOn : public ::testing::TestWithParam<LineBreak> {};

TEST_P(BreakpointOn, EveryKindOfLineStopsWhereItLands) {
  DebuggedBrick b;
  ASSERT_EQ(b.debugger.breakpoints().toggle(kEveryKind, GetParam().line), GetParam().landed);
  ASSERT_TRUE(b.debugger.start(kEveryKind).ok());
  b.debugger.runUntil(10000);
  const Shown& shown = b.debugger.shown();
  ASSERT_TRUE(shown.paused);
  EXPECT_EQ(shown.reason, Reason::breakpoint);
  EXPECT_EQ(shown.task, 0);
  EXPECT_EQ(shown.line, GetParam().landed);
  EXPECT_EQ(shown.time, GetParam().ms);
  char time[16];
  std::snprintf(time, sizeof time, "%d.%03d", GetParam().ms / 1000, GetParam().ms % 1000);
  EXPECT_EQ(shown.status,
            "Paused at line " + std::to_string(GetParam().landed) + " of task 0 at " + time + " s");
}

const LineBreak kLineBreaks[] = {
    {"ProgramHeading", 1, 4, 0}, {"TaskHeading", 2, 4, 0},
    {"Comment", 3, 4, 0},        {"Direction", 4, 4, 0},
    {"Variable", 5, 5, 0},       {"Blank", 6, 7, 0},
    {"While", 7, 7, 0},          {"Output", 8, 8, 0},
    {"Wait", 9, 9, 0},           {"AddToVariable", 10, 10, 250},
    {"Repeat", 11, 11, 500},     {"InTheRepeat", 12, 12, 500},
    {"If", 13, 13, 500},         {"Else", 15, 16, 500},
    {"ElseBranch", 16, 16, 500}, {"Sensor", 17, 17, 500},
    {"LastWait", 18, 18, 500},   {"Last", 19, 19, 1000},
};
INSTANTIATE_TEST_SUITE_P(Debugger, BreakpointOn, ::testing::ValuesIn(kLineBreaks), named);

TEST(DebuggerBreakpoints, ALineWithNothingToRunAfterItTakesNone) {
  Breakpoints breakpoints;
  EXPECT_EQ(breakpoints.toggle("on A\n# the end\n\n", 2), 0);
  EXPECT_TRUE(breakpoints.empty());
  EXPECT_EQ(breakpoints.toggle("on A\n", 7), 0) << "beyond the text";
}

TEST(DebuggerBreakpoints, F9TwiceClearsIt) {
  Breakpoints breakpoints;
  EXPECT_EQ(breakpoints.toggle(kEveryKind, 6), 7);
  EXPECT_NE(breakpoints.at(7), nullptr);
  EXPECT_EQ(breakpoints.toggle(kEveryKind, 7), 7);
  EXPECT_TRUE(breakpoints.empty());
}

// Edits of the text, and where the breakpoints on lines 2 and 4 of "a b c d e" end up.
struct Edit {
  const char* name;
  const char* after;
  std::vector<int> lines;
};

class BreakpointsMove : public ::testing::TestWithParam<Edit> {};

TEST_P(BreakpointsMove, WithTheirLines) {
  const std::string before = "on A\noff A\non B\noff B\non C";
  Breakpoints breakpoints;
  breakpoints.toggle(before, 2);
  breakpoints.toggle(before, 4);
  breakpoints.textChanged(before, GetParam().after);
  std::vector<int> lines;
  for (const Breakpoint& b : breakpoints.all()) lines.push_back(b.line);
  EXPECT_EQ(lines, GetParam().lines);
}

const Edit kEdits[] = {
    {"LineAboveBoth", "wait 1 s\non A\noff A\non B\noff B\non C", {3, 5}},
    {"LineBetween", "on A\noff A\non B\nwait 1 s\noff B\non C", {2, 5}},
    {"LineBelowBoth", "on A\noff A\non B\noff B\non C\noff C", {2, 4}},
    {"TheirLineDeleted", "on A\non B\noff B\non C", {3}},
    {"EnterAtTheStartOfItsLine", "on A\n\noff A\non B\noff B\non C", {3, 5}},
    {"TypedInItsLine", "on A\noff A B\non B\noff B\non C", {2, 4}},
    {"TwoLinesAboveGone", "on B\noff B\non C", {2}},
    {"Pasted", "on A\noff A\non B\non A\non A\non A\noff B\non C", {2, 7}},
};
INSTANTIATE_TEST_SUITE_P(Debugger, BreakpointsMove, ::testing::ValuesIn(kEdits), named);

TEST(DebuggerConditions, StopOnlyWhereTheyHold) {
  DebuggedBrick b;
  ASSERT_EQ(b.debugger.breakpoints().set(kEveryKind, 10, " var 3 = 2 "), 10);
  EXPECT_EQ(b.debugger.breakpoints().at(10)->condition, "var 3 = 2");
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(10000);
  EXPECT_EQ(b.debugger.shown().line, 10);
  EXPECT_EQ(b.debugger.shown().time, 500) << "not at 250 ms, where var 3 was 1";
  ASSERT_EQ(b.debugger.shown().variables.size(), 1u);
  EXPECT_EQ(b.debugger.shown().variables[0].value, 2);
}

struct BadCondition {
  const char* name;
  const char* condition;
  const char* says;
};

class ConditionRefused : public ::testing::TestWithParam<BadCondition> {};

TEST_P(ConditionRefused, WithWhatCheckSaysAndNoBreakpointSet) {
  Breakpoints breakpoints;
  try {
    breakpoints.set(kEveryKind, 10, GetParam().condition);
    FAIL() << "no refusal";
  } catch (const ConditionError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
    EXPECT_GE(error.column(), 1);
  }
  EXPECT_TRUE(breakpoints.empty());
}

const BadCondition kBadConditions[] = {
    {"UnknownWord", "vra 3 > 4", "vra"},
    {"NoRelation", "var 3 4", "relation"},
    {"OrEqual", "var 3 >= 4", ">"},
    {"VariableOutOfRange", "var 40 > 1", "40"},
    {"TwoComparisons", "var 1 > 0 and var 2 > 0", "one comparison"},
};
INSTANTIATE_TEST_SUITE_P(Debugger, ConditionRefused, ::testing::ValuesIn(kBadConditions), named);

TEST(DebuggerStep, LineByLineForwardAndBackWithWhatEachChanged) {
  DebuggedBrick b;
  b.debugger.breakpoints().toggle(kEveryKind, 5);
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(10000);
  ASSERT_EQ(b.debugger.shown().line, 5);
  b.debugger.step();
  EXPECT_EQ(b.debugger.shown().line, 7);
  ASSERT_EQ(b.debugger.shown().variables.size(), 1u);
  EXPECT_TRUE(b.debugger.shown().variables[0].changed) << "var 3 = 1 ran";
  EXPECT_EQ(b.debugger.shown().variables[0].value, 1);
  b.debugger.step();  // the test
  b.debugger.step();  // on A
  EXPECT_EQ(b.debugger.shown().line, 9);
  EXPECT_FALSE(b.debugger.shown().variables[0].changed);
  EXPECT_TRUE(b.debugger.shown().outputs[0].changed);
  EXPECT_TRUE(b.debugger.shown().outputs[0].on);
  b.debugger.step();  // over the wait
  EXPECT_EQ(b.debugger.shown().line, 10);
  EXPECT_EQ(b.debugger.shown().time, 250);
  b.debugger.stepBack();
  EXPECT_EQ(b.debugger.shown().line, 9);
  EXPECT_EQ(b.debugger.shown().time, 0);
  EXPECT_EQ(b.debugger.shown().status, "Paused at line 9 of task 0 at 0.000 s");
  b.debugger.stepBack();
  b.debugger.stepBack();
  b.debugger.stepBack();
  EXPECT_EQ(b.debugger.shown().line, 5);
  EXPECT_TRUE(b.debugger.shown().variables[0].changed) << "var 3 is 0 again";
  EXPECT_EQ(b.debugger.shown().variables[0].value, 0);
}

TEST(DebuggerStep, AStartSteppingPausesBeforeTheFirstLineThatRuns) {
  DebuggedBrick b;
  ASSERT_TRUE(b.debugger.start(kEveryKind, {}, true).ok());
  EXPECT_TRUE(b.debugger.paused());
  EXPECT_EQ(b.debugger.shown().status, "Paused at line 4 of task 0 at 0.000 s");
  b.debugger.step();
  EXPECT_EQ(b.debugger.shown().line, 5);
}

TEST(DebuggerRun, EndsAndSaysWhen) {
  DebuggedBrick b;
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(10000);
  EXPECT_EQ(b.debugger.shown().reason, Reason::runEnded);
  EXPECT_EQ(b.debugger.shown().status, "The run ended at 1.000 s");
  b.debugger.stepBack();
  EXPECT_EQ(b.debugger.shown().line, 19) << "Step back still works from the end";
}

TEST(DebuggerTwoTasks, EachPausesInItsOwnLines) {
  const char* text =
      "Task 0\n"
      "  wait 1 s\n"
      "  on A\n"
      "Task 1\n"
      "  wait 0.30 s\n"
      "  on B\n";
  DebuggedBrick b;
  b.debugger.breakpoints().toggle(text, 3);
  b.debugger.breakpoints().toggle(text, 6);
  b.debugger.start(text);
  b.debugger.runUntil(10000);
  EXPECT_EQ(b.debugger.shown().status, "Paused at line 6 of task 1 at 0.300 s");
  EXPECT_EQ(b.debugger.shown().lines[0], 2) << "task 0 waits in its line 2";
  b.debugger.resume();
  b.debugger.runUntil(10000);
  EXPECT_EQ(b.debugger.shown().status, "Paused at line 3 of task 0 at 1.000 s");
  EXPECT_EQ(b.debugger.shown().lines[1], 0) << "task 1 has ended";
}

TEST(DebuggerVariables, TakeANumberWhilePausedAndRefuseAnythingElse) {
  DebuggedBrick b;
  b.debugger.breakpoints().toggle(kEveryKind, 10);
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(10000);
  for (const char* typed : {"abc", "40000", "1.5", "", "3 4"}) {
    SCOPED_TRACE(typed);
    try {
      b.debugger.setVariable(3, typed);
      ADD_FAILURE() << "taken";
    } catch (const kel::Error& error) {
      EXPECT_NE(std::string(error.what()).find("is no value var 3 can take"), std::string::npos);
    }
    EXPECT_EQ(b.brick().variable(3), 1);
  }
  b.debugger.setVariable(3, " 2 ");
  EXPECT_EQ(b.brick().variable(3), 2);
  EXPECT_TRUE(b.debugger.shown().variables[0].changed);
  b.debugger.breakpoints().toggle(kEveryKind, 11);
  b.debugger.resume();
  b.debugger.runUntil(10000);
  EXPECT_EQ(b.debugger.shown().line, 11);
  EXPECT_EQ(b.debugger.shown().time, 250) << "one pass fewer: Continue went on with 2";
}

TEST(DebuggerTravel, AChangeInThePastSaysANewRunGoesOn) {
  DebuggedBrick b;
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(800);
  b.debugger.pause();
  b.debugger.goTo(250);
  EXPECT_EQ(b.debugger.shown().time, 250);
  EXPECT_EQ(b.debugger.shown().frontier, 800);
  b.brick().pressTouch(0, true);
  b.debugger.poll();
  EXPECT_EQ(b.debugger.shown().frontier, 250);
  EXPECT_NE(b.debugger.shown().status.find("A new run goes on from 0.250 s: what followed before "
                                           "was dropped"),
            std::string::npos)
      << b.debugger.shown().status;
}

TEST(DebuggerRefusals, AnotherControlGetsNothing) {
  kel::test::FakeBrick fake;
  brick::TSpirit spirit("Spirit1", fake.registry, kel::test::kSpirit1State);
  Debugger debugger(spirit);
  const std::size_t before = fake->calls.size();
  EXPECT_THROW(debugger.start("on A\n"), NotSimulatedError);
  EXPECT_EQ(fake->calls.size(), before) << "nothing was sent";
  EXPECT_FALSE(debugger.held());
}

TEST(DebuggerRefusals, AFaultyTextStartsNothing) {
  DebuggedBrick b;
  const language::Compiled compiled = b.debugger.start("repaet 5 times\n  on A\n");
  EXPECT_FALSE(compiled.ok());
  EXPECT_FALSE(b.debugger.held());
  EXPECT_FALSE(b.brick().linkOpen()) << "nothing was sent";
}

TEST(DebuggerRefusals, ADownloadUnderWayIsWaitedFor) {
  DebuggedBrick b;
  b.spirit.OpenLink();
  b.spirit.OpenTaskBlock(0);
  try {
    b.debugger.start("on A\n");
    FAIL() << "started";
  } catch (const kel::Error& error) {
    EXPECT_NE(std::string(error.what()).find("A download is under way"), std::string::npos);
  }
  EXPECT_FALSE(b.debugger.held());
}

TEST(DebuggerStop, EveryTaskStopsAndTheStatusSaysWhen) {
  DebuggedBrick b;
  b.debugger.breakpoints().toggle(kEveryKind, 10);
  b.debugger.start(kEveryKind);
  b.debugger.runUntil(10000);
  b.debugger.stop();
  EXPECT_FALSE(b.debugger.held());
  EXPECT_EQ(b.brick().runningTasks(), 0);
  EXPECT_EQ(b.debugger.shown().status, "Stopped at 0.250 s: every task stopped");
  EXPECT_TRUE(b.brick().output(0).on) << "the outputs as the tasks left them";
}

TEST(DebuggerLines, AsTheyRun) {
  const char* text =
      "repeat 2 times\n"
      "  on A\n"
      "  wait 0.10 s\n"
      "off A\n";
  DebuggedBrick b;
  b.debugger.noteLines(true);
  b.debugger.start(text);
  b.debugger.runUntil(10000);
  std::vector<std::pair<int, int>> lines;
  for (const LineRan& ran : b.debugger.takeLines()) lines.emplace_back(ran.time, ran.line);
  const std::vector<std::pair<int, int>> expected{{0, 1},   {0, 2},   {0, 3},   {100, 1},
                                                  {100, 2}, {100, 3}, {200, 1}, {200, 4}};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kel::debugger::test
