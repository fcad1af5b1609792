// The debugger's hold on the brick: it stops before any kind of line of any task, steps through
// every kind of block, goes back line by line across waits and passes, takes the brick to any
// moment and replays from there exactly what ran the first time, starts a new run where the past
// is changed, and keeps its memory bounded.
#include "engine/debug_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/brick.h"
#include "engine/history.h"
#include "engine/operations.h"
#include "tests/engine/debug_program.h"

namespace kel::sim::test {
namespace {

using namespace std::chrono_literals;
using Reason = DebugSession::Reason;

TaskCalls busyTask() {
  return {
      {"while 1 = 1", [](Operations& o) { o.openWhileBlock(2, 1, 2, 2, 1); }},
      {"var 5 += 1", [](Operations& o) { o.addToVariable(5, 2, 1); }},
      {"reverse C", [](Operations& o) { o.setDirectionB(u"2"); }},
      {"forward C", [](Operations& o) { o.setDirectionA(u"2"); }},
      {"end while", [](Operations& o) { o.closeWhileBlock(); }},
  };
}

// A brick with a history, as the control keeps one, and the program of `tasks` (task i the
// calls of tasks[i]) in program 1, started; debugged when `debugged`.
class DebuggedBrick {
 public:
  DebuggedBrick(const std::vector<TaskCalls>& tasks, bool debugged,
                std::size_t budget = RunRecord::kDefaultBudget) {
    history.restart(brick.now(), brick.state().signalValues());
    brick.setHistory(&history);
    if (debugged) session = std::make_unique<DebugSession>(brick, budget);
    ops.openLink();
    ops.selectProgram(1);
    for (std::size_t t = 0; t < tasks.size(); ++t) downloadTask(ops, static_cast<int>(t), tasks[t]);
    for (std::size_t t = 0; t < tasks.size(); ++t) ops.runTask(static_cast<std::int16_t>(t));
  }

  // As a site's clock drives it: in advances of a few milliseconds, until `end` or a pause.
  void runUntil(VirtualTime end) {
    while (brick.now() < end && !(session && session->paused())) {
      brick.advanceTo(std::min(end, brick.now() + 7ms));
    }
  }
  // Resumes and runs until the session pauses (or `limit`).
  void continueRun(VirtualTime limit = 60s) {
    session->resume();
    runUntil(limit);
  }

  History history;
  Brick brick;
  Operations ops{brick};
  std::unique_ptr<DebugSession> session;
};

void breakAt(DebugSession& session, int task, std::uint16_t origin,
             std::optional<Condition> condition = std::nullopt) {
  session.setBreakpoints(task, {{origin, condition}});
}

// A pause before every kind of line: the brick stops with that line about to run, nothing of it
// done yet, at the time it is first reached. Lines that make no command of their own (an else,
// the end of a WHILE or IF) never stop the run; a REPEAT's end is where it decides each pass.
struct LinePause {
  const char* line;
  std::optional<int> ms;  // when it is first reached; none: it never stops the run
};

class PauseBefore : public testing::TestWithParam<LinePause> {};

TEST_P(PauseBefore, EveryKindOfLine) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  const std::uint16_t origin = originOf(calls, GetParam().line);
  ASSERT_NE(origin, 0);
  breakAt(*b.session, 0, origin);
  b.continueRun();
  ASSERT_TRUE(b.session->paused());
  if (!GetParam().ms) {
    EXPECT_EQ(b.session->reason(), Reason::runEnded);
    EXPECT_EQ(b.brick.now(), 1000ms) << "the run went to its end";
    return;
  }
  EXPECT_EQ(b.session->reason(), Reason::breakpoint);
  EXPECT_EQ(b.session->task(), 0);
  EXPECT_EQ(lineOf(b.brick, calls, 0), GetParam().line);
  EXPECT_EQ(b.brick.now(), std::chrono::milliseconds(*GetParam().ms));
  const auto clock = b.brick.now();
  b.runUntil(clock + 1s);
  EXPECT_EQ(b.brick.now(), clock) << "paused, the brick goes nowhere however it is advanced";
}

const LinePause kLinePauses[] = {
    {"forward A B C", 0},
    {"input 1 is touch", 0},
    {"input 1 mode boolean", 0},
    {"var 3 = 1", 0},
    {"while var 3 < 3", 0},
    {"on A", 0},
    {"wait 0.25 s", 0},
    {"var 3 += 1", 250},
    {"end while", std::nullopt},
    {"repeat 2 times", 500},
    {"off A", 500},
    {"end repeat", 500},
    {"if input 1 = 1", 500},
    {"reverse B", std::nullopt},
    {"else", std::nullopt},
    {"on C", 500},
    {"end if", std::nullopt},
    {"wait 0.50 s", 500},
    {"off C", 1000},
};
INSTANTIATE_TEST_SUITE_P(DebugSession, PauseBefore, testing::ValuesIn(kLinePauses),
                         [](const testing::TestParamInfo<LinePause>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.line)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(DebugSessionPause, BeforeTheLineRunsNothingOfItHasRun) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  breakAt(*b.session, 0, originOf(calls, "on A"));
  b.continueRun();
  EXPECT_FALSE(b.brick.output(0).on);
  EXPECT_EQ(b.brick.variable(3), 1);
  breakAt(*b.session, 0, originOf(calls, "var 3 += 1"));
  b.continueRun();
  EXPECT_TRUE(b.brick.output(0).on) << "the paused line ran on Continue";
  EXPECT_EQ(b.brick.variable(3), 1);
  b.continueRun();
  EXPECT_EQ(b.brick.variable(3), 2) << "the line paused at runs once, then it stops there again";
  EXPECT_EQ(b.brick.now(), 500ms);
}

TEST(DebugSessionPause, AConditionStopsOnlyWhereItHolds) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  breakAt(*b.session, 0, originOf(calls, "var 3 += 1"),
          Condition{{OperandKind::variable, 3}, Relation::equal, {OperandKind::constant, 2}});
  b.continueRun();
  EXPECT_EQ(b.session->reason(), Reason::breakpoint);
  EXPECT_EQ(b.brick.variable(3), 2);
  EXPECT_EQ(b.brick.now(), 500ms) << "the pass with var 3 = 1 went by";
}

// Stepping through each kind of block from its first line: every line that runs is a step, a
// loop's heading once each pass.
struct BlockSteps {
  const char* name;
  TaskCalls calls;
  std::vector<std::string> lines;  // where each step stands, "" once the task has ended
};

class StepThrough : public testing::TestWithParam<BlockSteps> {};

TEST_P(StepThrough, EachKindOfBlock) {
  DebuggedBrick b({GetParam().calls}, true);
  std::vector<std::string> seen;
  while (b.session->step(0)) seen.push_back(lineOf(b.brick, GetParam().calls, 0));
  EXPECT_EQ(seen, GetParam().lines);
  EXPECT_EQ(b.session->reason(), Reason::runEnded);
}

TaskCall call(std::string text, std::function<void(Operations&)> c) {
  return {std::move(text), std::move(c)};
}

const BlockSteps kBlockSteps[] = {
    {"Repeat",
     {call("repeat 2 times", [](Operations& o) { o.openRepeatBlock(2, 2); }),
      call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("end repeat", [](Operations& o) { o.closeRepeatBlock(); })},
     {"repeat 2 times", "on A", "end repeat", "on A", "end repeat", ""}},
    {"While",
     {call("var 1 = 0", [](Operations& o) { o.setVariable(1, 2, 0); }),
      call("while var 1 < 2", [](Operations& o) { o.openWhileBlock(0, 1, 1, 2, 2); }),
      call("var 1 += 1", [](Operations& o) { o.addToVariable(1, 2, 1); }),
      call("end while", [](Operations& o) { o.closeWhileBlock(); })},
     {"var 1 = 0", "while var 1 < 2", "var 1 += 1", "while var 1 < 2", "var 1 += 1",
      "while var 1 < 2", ""}},
    {"IfThen",
     {call("var 1 = 1", [](Operations& o) { o.setVariable(1, 2, 1); }),
      call("if var 1 = 1", [](Operations& o) { o.openIfBlock(0, 1, 2, 2, 1); }),
      call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("else", [](Operations& o) { o.openElseBranch(); }),
      call("on B", [](Operations& o) { o.switchOn(u"1"); }),
      call("end if", [](Operations& o) { o.closeIfBlock(); }),
      call("off A", [](Operations& o) { o.switchOff(u"0"); })},
     {"var 1 = 1", "if var 1 = 1", "on A", "off A", ""}},
    {"IfElse",
     {call("var 1 = 0", [](Operations& o) { o.setVariable(1, 2, 0); }),
      call("if var 1 = 1", [](Operations& o) { o.openIfBlock(0, 1, 2, 2, 1); }),
      call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("else", [](Operations& o) { o.openElseBranch(); }),
      call("on B", [](Operations& o) { o.switchOn(u"1"); }),
      call("end if", [](Operations& o) { o.closeIfBlock(); }),
      call("off A", [](Operations& o) { o.switchOff(u"0"); })},
     {"var 1 = 0", "if var 1 = 1", "on B", "off A", ""}},
    {"IfSkipped",
     {call("if var 1 = 1", [](Operations& o) { o.openIfBlock(0, 1, 2, 2, 1); }),
      call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("end if", [](Operations& o) { o.closeIfBlock(); }),
      call("off A", [](Operations& o) { o.switchOff(u"0"); })},
     {"if var 1 = 1", "off A", ""}},
    {"EmptyRepeat",
     {call("repeat 2 times", [](Operations& o) { o.openRepeatBlock(2, 2); }),
      call("end repeat", [](Operations& o) { o.closeRepeatBlock(); })},
     {"repeat 2 times", "end repeat", "end repeat", ""}},
    {"NestedInAWhile",
     {call("while var 1 < 2", [](Operations& o) { o.openWhileBlock(0, 1, 1, 2, 2); }),
      call("repeat var 1 times", [](Operations& o) { o.openRepeatBlock(0, 1); }),
      call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("end repeat", [](Operations& o) { o.closeRepeatBlock(); }),
      call("var 1 += 1", [](Operations& o) { o.addToVariable(1, 2, 1); }),
      call("end while", [](Operations& o) { o.closeWhileBlock(); })},
     {"while var 1 < 2", "repeat var 1 times", "var 1 += 1", "while var 1 < 2",
      "repeat var 1 times", "on A", "end repeat", "var 1 += 1", "while var 1 < 2", ""}},
    {"Wait",
     {call("on A", [](Operations& o) { o.switchOn(u"0"); }),
      call("wait 0.50 s", [](Operations& o) { o.delay(2, 50); }),
      call("off A", [](Operations& o) { o.switchOff(u"0"); })},
     {"on A", "wait 0.50 s", "off A", ""}},
};
INSTANTIATE_TEST_SUITE_P(DebugSession, StepThrough, testing::ValuesIn(kBlockSteps),
                         [](const testing::TestParamInfo<BlockSteps>& info) {
                           return std::string(info.param.name);
                         });

TEST(DebugSessionStep, OverAWaitMovesTheClockAndTheOtherTasksAsFarAsThatTakes) {
  const TaskCalls waits = {call("on A", [](Operations& o) { o.switchOn(u"0"); }),
                           call("wait 0.50 s", [](Operations& o) { o.delay(2, 50); }),
                           call("off A", [](Operations& o) { o.switchOff(u"0"); })};
  DebuggedBrick b({waits, busyTask()}, true);
  breakAt(*b.session, 0, 2);
  b.continueRun();
  ASSERT_EQ(lineOf(b.brick, waits, 0), "wait 0.50 s");
  const std::int16_t counted = b.brick.variable(5);
  ASSERT_TRUE(b.session->step(0));
  EXPECT_EQ(lineOf(b.brick, waits, 0), "off A");
  EXPECT_EQ(b.brick.now(), 500ms);
  EXPECT_GT(b.brick.variable(5), counted + 1000) << "task 1 ran all the while";
  EXPECT_EQ(b.session->task(), 0);
}

TEST(DebugSessionStep, ABreakpointOfAnotherTaskEndsAStep) {
  const TaskCalls waits = {call("wait 1 s", [](Operations& o) { o.delay(2, 100); }),
                           call("off A", [](Operations& o) { o.switchOff(u"0"); })};
  const TaskCalls other = {call("wait 0.30 s", [](Operations& o) { o.delay(2, 30); }),
                           call("on B", [](Operations& o) { o.switchOn(u"1"); })};
  DebuggedBrick b({waits, other}, true);
  breakAt(*b.session, 1, 2);
  ASSERT_TRUE(b.session->step(0));
  ASSERT_EQ(lineOf(b.brick, waits, 0), "wait 1 s");
  ASSERT_TRUE(b.session->step(0));
  EXPECT_EQ(b.session->reason(), Reason::breakpoint);
  EXPECT_EQ(b.session->task(), 1);
  EXPECT_EQ(lineOf(b.brick, other, 1), "on B");
  EXPECT_EQ(b.brick.now(), 300ms);
}

// Where the brick stood before each step of task 0, and its whole state there.
struct Stop {
  std::string line;
  BrickState state;
};

std::vector<Stop> stepToTheEnd(DebuggedBrick& b, const TaskCalls& calls) {
  std::vector<Stop> stops;
  while (b.session->step(0) && b.brick.taskRunning(0)) {
    stops.push_back({lineOf(b.brick, calls, 0), b.brick.state()});
  }
  return stops;
}

TEST(DebugSessionStepBack, LineByLineToTheStartAcrossWaitsAndPasses) {
  const TaskCalls calls = everyKindOfLine();
  // Nine tasks that never wait, so that copies are kept between two steps of task 0.
  std::vector<TaskCalls> tasks(10, busyTask());
  tasks[0] = calls;
  DebuggedBrick b(tasks, true);
  const std::vector<Stop> stops = stepToTheEnd(b, calls);
  ASSERT_EQ(stops.size(), 22u);
  ASSERT_GT(b.session->record().size(), 3u) << "the waits span kept copies";
  for (std::size_t i = stops.size(); i-- > 0;) {
    SCOPED_TRACE(stops[i].line);
    ASSERT_TRUE(b.session->stepBack(0));
    EXPECT_EQ(lineOf(b.brick, calls, 0), stops[i].line);
    EXPECT_EQ(b.brick.state(), stops[i].state) << "the whole brick as it was then";
    EXPECT_EQ(b.session->reason(), Reason::step);
  }
  const BrickState first = b.brick.state();
  EXPECT_FALSE(b.session->stepBack(0)) << "nothing ran before the first line";
  EXPECT_EQ(b.brick.state(), first);
  // And forward again, exactly as the first time.
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.line);
    EXPECT_EQ(b.brick.state(), stop.state);
    ASSERT_TRUE(b.session->step(0));
  }
}

TEST(DebugSessionStepBack, FromTheEndOfTheRun) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  b.continueRun();
  ASSERT_EQ(b.session->reason(), Reason::runEnded);
  EXPECT_EQ(b.brick.now(), 1000ms);
  ASSERT_TRUE(b.session->stepBack(0));
  EXPECT_EQ(lineOf(b.brick, calls, 0), "off C");
  EXPECT_EQ(b.brick.now(), 1000ms);
  EXPECT_TRUE(b.brick.output(2).on) << "before off C ran";
  ASSERT_TRUE(b.session->stepBack(0));
  EXPECT_EQ(lineOf(b.brick, calls, 0), "wait 0.50 s");
  EXPECT_EQ(b.brick.now(), 500ms);
}

// What a person does to the inputs, at the times they do it.
struct Poke {
  VirtualTime at;
  std::function<void(Brick&)> act;
};

const std::vector<Poke>& pokes() {
  static const std::vector<Poke> kPokes{
      {230ms, [](Brick& b) { b.pressTouch(0, true); }},
      {260ms, [](Brick& b) { b.pressTouch(0, false); }},
      {530ms, [](Brick& b) { b.pressTouch(0, true); }},
      {900ms, [](Brick& b) { b.pressTouch(0, false); }},
  };
  return kPokes;
}

// Runs to `end`, poking on the way.
void runWithPokes(DebuggedBrick& b, VirtualTime end) {
  for (const Poke& poke : pokes()) {
    if (poke.at <= b.brick.now() || poke.at > end) continue;
    while (b.brick.now() < poke.at) b.brick.advanceTo(poke.at);
    poke.act(b.brick);
  }
  while (b.brick.now() < end) b.brick.advanceTo(end);
}

std::vector<TaskCalls> twoTasks() {
  return {everyKindOfLine(), busyTask()};
}

TEST(DebugSessionTravel, AJumpAndAReplayEqualTheFirstRun) {
  const std::vector<VirtualTime> times{0ms, 1ms, 229ms, 230ms, 531ms, 777ms, 1000ms, 1300ms};
  std::vector<BrickState> plainAt;
  DebuggedBrick plain(twoTasks(), false);
  for (const VirtualTime t : times) {
    runWithPokes(plain, t);
    plainAt.push_back(plain.brick.state());
  }

  DebuggedBrick b(twoTasks(), true);
  b.session->resume();
  runWithPokes(b, 1300ms);
  ASSERT_EQ(b.brick.state(), plain.brick.state()) << "watched, the run is the same";
  ASSERT_EQ(b.history.csv(), plain.history.csv());
  // Back and forth, in no order.
  for (const std::size_t i : {4u, 1u, 7u, 0u, 3u, 6u, 2u, 5u}) {
    SCOPED_TRACE(times[i].count());
    b.session->goTo(times[i]);
    EXPECT_EQ(b.brick.state(), plainAt[i]);
    EXPECT_EQ(b.session->reason(), Reason::moved);
  }
  // On from the middle, with the inputs as they came the first time.
  b.session->goTo(229ms);
  b.session->resume();
  b.runUntil(1300ms);
  EXPECT_TRUE(b.session->live());
  EXPECT_EQ(b.brick.state(), plain.brick.state());
  EXPECT_EQ(b.history.csv(), plain.history.csv()) << "the timeline took nothing twice";
  EXPECT_FALSE(b.session->forkedAt());
}

TEST(DebugSessionTravel, AChangeInThePastStartsANewRunFromThere) {
  DebuggedBrick b(twoTasks(), true);
  b.session->resume();
  runWithPokes(b, 1300ms);
  b.session->goTo(400ms);
  const Moment changedAt = b.session->moment();
  b.brick.pressTouch(0, true);
  ASSERT_TRUE(b.session->forkedAt());
  EXPECT_EQ(*b.session->forkedAt(), changedAt);
  EXPECT_EQ(b.session->frontier(), changedAt) << "what followed before was dropped";
  EXPECT_EQ(b.session->record().back().moment, changedAt);
  b.session->resume();
  b.runUntil(1300ms);

  // The same as a run whose person pressed at 400 ms and did nothing after.
  DebuggedBrick plain(twoTasks(), false);
  runWithPokes(plain, 400ms);
  plain.brick.pressTouch(0, true);
  plain.runUntil(1300ms);
  EXPECT_EQ(b.brick.state(), plain.brick.state());
  EXPECT_EQ(b.history.csv(), plain.history.csv()) << "the old future left the timeline";
}

TEST(DebugSessionTravel, AChangeThatChangesNothingKeepsTheFuture) {
  DebuggedBrick b(twoTasks(), true);
  b.session->resume();
  runWithPokes(b, 1300ms);
  const Moment frontier = b.session->frontier();
  b.session->goTo(400ms);
  b.brick.setLinkOpen(true);  // open already
  EXPECT_FALSE(b.session->forkedAt());
  EXPECT_EQ(b.session->frontier(), frontier);
}

TEST(DebugSessionTravel, EndingTheSessionInThePastGoesOnFromThere) {
  DebuggedBrick b(twoTasks(), true);
  b.session->resume();
  runWithPokes(b, 1300ms);
  b.session->goTo(600ms);
  b.session.reset();
  b.runUntil(1300ms);
  DebuggedBrick plain(twoTasks(), false);
  runWithPokes(plain, 600ms);
  plain.runUntil(1300ms);
  EXPECT_EQ(b.brick.state(), plain.brick.state());
  EXPECT_EQ(b.history.csv(), plain.history.csv());
}

TEST(DebugSessionContinueBack, ToTheLastBreakpointThenToTheStart) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls, busyTask()}, true);
  breakAt(*b.session, 0, originOf(calls, "on A"));
  b.continueRun();
  ASSERT_EQ(b.brick.now(), 0ms);
  b.continueRun();
  ASSERT_EQ(b.brick.now(), 250ms);
  const BrickState second = b.brick.state();
  b.continueRun(2s);
  ASSERT_FALSE(b.session->paused()) << "no breakpoint after the second";
  b.session->pause();
  EXPECT_EQ(b.session->reason(), Reason::held);
  b.session->continueBack();
  EXPECT_EQ(b.session->reason(), Reason::breakpoint);
  EXPECT_EQ(b.brick.state(), second);
  b.session->continueBack();
  EXPECT_EQ(b.brick.now(), 0ms);
  EXPECT_EQ(lineOf(b.brick, calls, 0), "on A");
  b.session->continueBack();
  EXPECT_EQ(b.session->reason(), Reason::moved) << "no breakpoint before: the start";
  EXPECT_EQ(b.session->moment(), b.session->heldFrom());
}

TEST(DebugSessionRecord, StaysWithinItsBudgetDroppingTheOldestFirst) {
  constexpr std::size_t kBudget = 16 * 1024;  // some five copies, on either build
  DebuggedBrick b({busyTask(), busyTask(), busyTask()}, true, kBudget);
  b.session->resume();
  b.runUntil(20s);
  const RunRecord& record = b.session->record();
  EXPECT_LE(record.bytes(), kBudget);
  EXPECT_GT(record.dropped(), 0u);
  EXPECT_GT(b.session->heldFrom(), b.session->begun());
  b.session->goTo(0ms);
  EXPECT_EQ(b.session->moment(), b.session->heldFrom()) << "as far back as it holds";
  EXPECT_FALSE(b.session->stepBack(0));
}

TEST(DebugSessionRun, EndsWhenEveryTaskHasEnded) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  b.continueRun();
  EXPECT_EQ(b.session->reason(), Reason::runEnded);
  EXPECT_EQ(b.brick.now(), 1000ms);
  b.session->resume();
  EXPECT_TRUE(b.session->paused()) << "nothing left to run";
  EXPECT_FALSE(b.session->step(0));
}

TEST(DebugSessionRun, SwitchedOffWhilePausedTheRunEnds) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  breakAt(*b.session, 0, originOf(calls, "var 3 += 1"));
  b.continueRun();
  b.brick.switchPower(false);
  EXPECT_EQ(b.session->reason(), Reason::runEnded);
  EXPECT_EQ(b.brick.runningTasks(), 0);
  ASSERT_TRUE(b.session->stepBack(0)) << "the run before is still there";
  EXPECT_TRUE(b.brick.powered());
}

TEST(DebugSessionLines, NotesEveryLineAsItRuns) {
  const TaskCalls calls = everyKindOfLine();
  DebuggedBrick b({calls}, true);
  b.session->noteLines(true);
  b.continueRun();
  std::vector<std::string> lines;
  for (const LineRun& run : b.session->takeLines()) lines.push_back(calls[run.origin - 1u].text);
  const std::vector<std::string> expected{"forward A B C",
                                          "input 1 is touch",
                                          "input 1 mode boolean",
                                          "var 3 = 1",
                                          "while var 3 < 3",
                                          "on A",
                                          "wait 0.25 s",
                                          "var 3 += 1",
                                          "while var 3 < 3",
                                          "on A",
                                          "wait 0.25 s",
                                          "var 3 += 1",
                                          "while var 3 < 3",
                                          "repeat 2 times",
                                          "off A",
                                          "end repeat",
                                          "off A",
                                          "end repeat",
                                          "if input 1 = 1",
                                          "on C",
                                          "wait 0.50 s",
                                          "off C"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kel::sim::test
