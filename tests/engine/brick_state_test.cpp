// The brick as a value: a copy taken at any moment, even between two commands of one instant,
// goes on exactly as the brick it was taken from, and the brick's revisions say which aspect
// each operation moved.
#include "engine/brick_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/brick.h"
#include "engine/history.h"
#include "engine/operations.h"

namespace kel::sim {
namespace {

using namespace std::chrono_literals;

// Every kind of block, a wait that reads a variable, a counting input and a stretch that never
// waits (so that slices and budgets cut it), in two tasks side by side.
void downloadBusyProgram(Operations& ops) {
  ops.openLink();
  ops.selectProgram(2);
  ops.setupSensor(0, 1);
  ops.setupSensorMode(0, 3, 0);  // pulses: counts every press
  ops.setupSensor(1, 3);
  ops.openTaskBlock(0);
  ops.openRepeatBlock(2, 12);
  ops.switchOn(u"02");
  ops.setVariable(4, 2, 7);
  ops.openWhileBlock(0, 1, 1, 2, 300);  // var 1 < 300, without a wait
  ops.addToVariable(1, 2, 1);
  ops.setDirectionB(u"1");
  ops.setDirectionA(u"1");
  ops.closeWhileBlock();
  ops.setVariable(1, 2, 0);
  ops.openIfBlock(9, 0, 1, 2, 3);  // fewer than three presses counted
  ops.switchOff(u"0");
  ops.openElseBranch();
  ops.addToVariable(2, 9, 1);  // var 2 += the light on input 2
  ops.closeIfBlock();
  ops.delay(0, 4);
  ops.closeRepeatBlock();
  ops.closeTaskBlock();
  ops.openTaskBlock(3);
  ops.openWhileBlock(2, 0, 2, 2, 0);
  ops.addToVariable(5, 2, 1);
  ops.switchOn(u"1");
  ops.switchOff(u"1");
  ops.closeWhileBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
  ops.runTask(3);
}

// What a person does to the brick at `at` while the program runs.
struct Poke {
  VirtualTime at;
  std::function<void(Brick&)> act;
};

const std::vector<Poke>& pokes() {
  static const std::vector<Poke> kPokes{
      {300ms, [](Brick& b) { b.pressTouch(0, true); }},
      {340ms, [](Brick& b) { b.pressTouch(0, false); }},
      {420ms, [](Brick& b) { b.setLightLevel(1, 75); }},
      {430ms, [](Brick& b) { b.pressTouch(0, true); }},
      {431ms, [](Brick& b) { b.pressTouch(0, false); }},
      {560ms, [](Brick& b) { b.pressTouch(0, true); }},
  };
  return kPokes;
}

// Runs `brick` from where it stands to `end` as a person and the clock would, in advances of one
// budget at most, poking it on the way.
void runTo(Brick& brick, VirtualTime end) {
  for (const Poke& poke : pokes()) {
    if (poke.at <= brick.now() || poke.at > end) continue;
    while (!brick.advanceTo(poke.at)) {
    }
    poke.act(brick);
  }
  while (!brick.advanceTo(end)) {
  }
}

struct Moment {
  const char* name;
  std::function<void(Brick&)> reach;  // brings a fresh run to the moment of the copy
};

class CopyOfTheBrick : public testing::TestWithParam<Moment> {};

TEST_P(CopyOfTheBrick, GoesOnAsTheBrickItWasTakenFrom) {
  Brick brick;
  Operations ops(brick);
  downloadBusyProgram(ops);
  GetParam().reach(brick);

  const BrickState copy = brick.state();
  EXPECT_EQ(copy, brick.state());
  Brick other(copy);
  EXPECT_EQ(other.state(), brick.state());

  runTo(brick, 1400ms);
  runTo(other, 1400ms);
  EXPECT_EQ(other.state(), brick.state()) << "every part of the brick that decides what comes "
                                             "next went with the copy";
  EXPECT_NE(copy, brick.state()) << "the copy stayed at its moment";
  EXPECT_GT(brick.commandsRun(), copy.commandsRun());
  EXPECT_GT(brick.variable(2), 0) << "the presses were counted and the light added";
  EXPECT_GT(brick.variable(5), 0);
}

const Moment kMoments[] = {
    {"AtTheStart", [](Brick&) {}},
    {"InTheMiddleOfAnInstant",
     [](Brick& b) {
       // Half a budget: task 3 stands between two commands of one slice.
       b.advanceTo(50ms);
       ASSERT_TRUE(b.taskRunning(3));
     }},
    {"WhereABudgetRanOut",
     [](Brick& b) {
       ASSERT_FALSE(b.advanceTo(10s));
       ASSERT_LT(b.now(), pokes().front().at);
     }},
    {"WhileAnInputIsPressed", [](Brick& b) { runTo(b, 305ms); }},
    {"AfterTheFirstTaskEnded",
     [](Brick& b) {
       runTo(b, 1100ms);
       ASSERT_FALSE(b.taskRunning(0));
     }},
};
INSTANTIATE_TEST_SUITE_P(BrickState, CopyOfTheBrick, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<Moment>& info) {
                           return std::string(info.param.name);
                         });

TEST(BrickStateValue, EqualWhenTheyHoldTheSameEvenWhenDownloadedApart) {
  Brick one;
  Brick two;
  Operations first(one);
  Operations second(two);
  downloadBusyProgram(first);
  downloadBusyProgram(second);
  EXPECT_NE(one.taskCode(2, 0), two.taskCode(2, 0)) << "two downloads, two stored tasks";
  EXPECT_EQ(one.state(), two.state());
  two.setLightLevel(2, 10);
  EXPECT_NE(one.state(), two.state()) << "the light a sensor sees is part of the brick";
}

// Which aspects an operation moves.
struct Aspects {
  bool state = false;
  bool running = false;
  bool positions = false;
  bool programs = false;
  bool power = false;
  friend bool operator==(const Aspects&, const Aspects&) = default;
  friend void PrintTo(const Aspects& a, std::ostream* out) {
    *out << "{state " << a.state << ", running " << a.running << ", positions " << a.positions
         << ", programs " << a.programs << ", power " << a.power << "}";
  }
};

Aspects moved(const BrickRevisions& before, const BrickRevisions& after) {
  return {after.state != before.state, after.running != before.running,
          after.positions != before.positions, after.programs != before.programs,
          after.power != before.power};
}

struct Operation {
  const char* name;
  std::function<void(Brick&, Operations&)> act;
  Aspects moves;
};
// A case is named by its name: printed as bytes, its padding would be read unset.
void PrintTo(const Operation& operation, std::ostream* out) {
  *out << operation.name;
}

class Revisions : public testing::TestWithParam<Operation> {};

// From a brick with LOOP's kind of task stored as task 0 of program 1, running and waiting.
TEST_P(Revisions, MoveForTheAspectThatChangedAndNoOther) {
  Brick brick;
  Operations ops(brick);
  ops.openLink();
  ops.selectProgram(1);
  ops.openTaskBlock(0);
  ops.openRepeatBlock(2, 5);
  ops.switchOn(u"0");
  ops.delay(2, 50);
  ops.switchOff(u"0");
  ops.delay(2, 50);
  ops.closeRepeatBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
  const BrickRevisions before = brick.revisions();
  GetParam().act(brick, ops);
  EXPECT_EQ(moved(before, brick.revisions()), GetParam().moves);
}

const Operation kOperations[] = {
    {"TimeWithNothingDue", [](Brick& b, Operations&) { b.advanceBy(100ms); }, {}},
    {"ATaskMovingOn",
     [](Brick& b, Operations&) { b.advanceBy(500ms); },
     {.state = true, .positions = true}},
    {"APressOfAnInputOfKindNone",
     [](Brick& b, Operations&) { b.pressTouch(1, true); },
     {.state = true}},
    {"ALightThatIsAlreadyThere", [](Brick& b, Operations&) { b.setLightLevel(1, 40); }, {}},
    {"AVariableSetByACall", [](Brick&, Operations& o) { o.setVariable(3, 2, 9); }, {.state = true}},
    {"AVariableSetToWhatItHolds", [](Brick&, Operations& o) { o.setVariable(3, 2, 0); }, {}},
    {"TheLinkClosed", [](Brick&, Operations& o) { o.closeLink(); }, {.power = true}},
    {"ThePowerSwitchedOff",
     [](Brick& b, Operations&) { b.switchPower(false); },
     {.state = true, .running = true, .positions = true, .power = true}},
    {"AnotherProgramSelected",
     [](Brick&, Operations& o) { o.selectProgram(4); },
     {.running = true, .positions = true, .programs = true}},
    {"TheSameProgramSelected", [](Brick&, Operations& o) { o.selectProgram(1); }, {}},
    {"ATaskDownloadedBesideTheRunningOne",
     [](Brick&, Operations& o) {
       o.openTaskBlock(1);
       o.switchOn(u"2");
       o.closeTaskBlock();
     },
     {.programs = true}},
    {"ARestart", [](Brick&, Operations& o) { o.runTask(0); }, {.running = true, .positions = true}},
    {"AReset",
     [](Brick& b, Operations&) { b.reset(); },
     {.state = true, .running = true, .positions = true}},
};
INSTANTIATE_TEST_SUITE_P(Brick, Revisions, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& info) {
                           return std::string(info.param.name);
                         });

TEST(BrickHistory, TheBrickRecordsIntoTheHistoryItIsGivenAndItsRevisionMoves) {
  Brick brick;
  Operations ops(brick);
  History history;
  SignalValues values{};
  for (int i = 0; i < kOutputCount; ++i) values[static_cast<std::size_t>(directionSignal(i))] = 1;
  for (int i = 0; i < kInputCount; ++i) {
    values[static_cast<std::size_t>(readingSignal(i))] = brick.inputValue(i);
  }
  history.restart(brick.now(), values);
  brick.setHistory(&history);
  const auto before = history.revision();
  ops.openLink();
  brick.advanceBy(2s);
  ops.switchOn(u"1");
  brick.reset();
  brick.setHistory(nullptr);
  ops.switchOn(u"0");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0], (Sample{2s, 1, static_cast<std::uint8_t>(powerSignal(1))}));
  EXPECT_EQ(history[1], (Sample{2s, 0, static_cast<std::uint8_t>(powerSignal(1))}));
  ASSERT_EQ(history.resets().size(), 1u);
  EXPECT_EQ(history.revision(), before + 3) << "two changes and a reset";
}

}  // namespace
}  // namespace kel::sim
