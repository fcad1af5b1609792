// Tasks in virtual time: nesting, side-by-side tasks, restarts, and the bounds that keep a task
// that never waits from hanging anything.
#include "engine/interpreter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/simulator/sim_test_support.h"
#include "tests/support/spirit1_block.h"

namespace kel::sim::test {
namespace {

class TaskFixture : public ControlFixture {
 protected:
  TaskFixture() { ok(op::OpenLink); }

  // Downloads `body` as `task` of the selected program.
  void task(int number, const std::vector<Call>& body) {
    ok(op::OpenTaskBlock, {I2(static_cast<std::int16_t>(number))});
    send(body);
    ASSERT_EQ(ok(op::CloseTaskBlock), I2(0));
  }
  void run(int number) { ok(op::RunTask, {I2(static_cast<std::int16_t>(number))}); }
  // Advances to `target`, however many budgets that takes.
  int catchUp(VirtualTime target) {
    int advances = 1;
    while (!brick().advanceTo(target)) ++advances;
    return advances;
  }

  static Call add(int variable, int amount) {
    return {
        op::AddToVariable,
        {I2(static_cast<std::int16_t>(variable)), I2(2), I2(static_cast<std::int16_t>(amount))}};
  }
  static Call cond(com::DispId open, std::int16_t k1, std::int16_t n1, std::int16_t relation,
                   std::int16_t k2, std::int16_t n2) {
    return {open, {I2(k1), I2(n1), I2(relation), I2(k2), I2(n2)}};
  }
  static Call delay(std::int16_t kind, std::int16_t number) {
    return {op::Delay, {I2(kind), I2(number)}};
  }
  static Call forever() { return cond(op::OpenWhileBlock, 2, 0, 2, 2, 0); }
};

TEST_F(TaskFixture, BlocksNestAndBranch) {
  // v0 counts the outer rounds; v1 the inner steps; v2 and v3 the two branches.
  task(0, {{op::OpenRepeatBlock, {I2(2), I2(3)}},
           add(0, 1),
           {op::OpenRepeatBlock, {I2(2), I2(4)}},
           add(1, 1),
           {op::CloseRepeatBlock, {}},
           cond(op::OpenIfBlock, 0, 0, 2, 2, 2),
           add(2, 1),
           {op::OpenElseBranch, {}},
           add(3, 1),
           cond(op::OpenWhileBlock, 0, 3, 1, 2, 5),  // v3 < 5
           add(3, 1),
           {op::CloseWhileBlock, {}},
           {op::CloseIfBlock, {}},
           cond(op::OpenIfBlock, 0, 0, 0, 2, 2),  // v0 > 2: an IF without ELSE
           add(4, 1),
           {op::CloseIfBlock, {}},
           {op::CloseRepeatBlock, {}}});
  run(0);
  EXPECT_EQ(brick().variable(0), 3);
  EXPECT_EQ(brick().variable(1), 12);
  EXPECT_EQ(brick().variable(2), 1);  // only in round 2
  EXPECT_EQ(brick().variable(3), 6);  // round 1 counts up to 5, round 3 adds one more
  EXPECT_EQ(brick().variable(4), 1);
  EXPECT_FALSE(brick().taskRunning(0));
}

TEST_F(TaskFixture, RelationsCompareAsSigned16BitNumbers) {
  struct Case {
    std::int16_t left, relation, right;
    bool holds;
  };
  const Case cases[] = {{5, 0, 3, true},   {3, 0, 5, false},          {-1, 1, 0, true},
                        {0, 1, -1, false}, {-32768, 2, -32768, true}, {7, 2, 8, false},
                        {7, 3, 8, true},   {8, 3, 8, false},          {3, 0, 3, false},
                        {3, 1, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " rel " + std::to_string(c.relation) + " " +
                 std::to_string(c.right));
    ok(op::SetVariable, {I2(9), I2(2), I2(0)});
    task(0, {cond(op::OpenIfBlock, 2, c.left, c.relation, 2, c.right),
             {op::SetVariable, {I2(9), I2(2), I2(1)}},
             {op::CloseIfBlock, {}}});
    run(0);
    EXPECT_EQ(brick().variable(9), c.holds ? 1 : 0);
  }
}

TEST_F(TaskFixture, CountsAndDelaysComeFromOperandsWhenTheTaskGetsThere) {
  ok(op::SetVariable, {I2(0), I2(2), I2(4)});
  ok(op::SetVariable, {I2(1), I2(2), I2(30)});
  task(0, {{op::OpenRepeatBlock, {I2(0), I2(0)}},  // four times: the count is taken once
           add(0, 1),
           add(2, 1),
           {op::CloseRepeatBlock, {}},
           delay(0, 1),  // v1 hundredths
           {op::SwitchOn, {Str("0")}},
           delay(2, 0),   // waits for nothing
           delay(2, -5),  // nor this
           {op::SwitchOn, {Str("1")}},
           {op::OpenRepeatBlock, {I2(2), I2(-3)}},  // a count below one skips the body
           add(3, 1),
           {op::CloseRepeatBlock, {}}});
  run(0);
  EXPECT_EQ(brick().variable(2), 4);
  EXPECT_EQ(brick().variable(0), 8);
  ok(op::SetVariable, {I2(1), I2(2), I2(1000)});  // too late: the delay is under way
  brick().advanceBy(299ms);
  EXPECT_EQ(outputs(), "fff");
  brick().advanceBy(1ms);
  EXPECT_EQ(outputs(), "FFf");
  EXPECT_EQ(brick().variable(3), 0);
  EXPECT_FALSE(brick().taskRunning(0));
}

TEST_F(TaskFixture, TasksRunSideBySideAndRestartWhenStartedAgain) {
  task(0, {forever(),
           {op::SwitchOn, {Str("0")}},
           delay(2, 10),
           {op::SwitchOff, {Str("0")}},
           delay(2, 10),
           {op::CloseWhileBlock, {}}});
  task(1, {{op::SwitchOn, {Str("2")}}, delay(2, 25), {op::SwitchOff, {Str("2")}}});
  run(0);
  run(1);
  EXPECT_EQ(brick().runningTasks(), 0b11u);
  const std::pair<int, const char*> timeline[] = {{0, "FfF"},   {100, "ffF"}, {200, "FfF"},
                                                  {250, "Fff"}, {300, "fff"}, {400, "Fff"}};
  for (const auto& [at, expected] : timeline) {
    brick().advanceTo(VirtualTime(at));
    EXPECT_EQ(outputs(), expected) << "at " << at << " ms";
  }
  EXPECT_EQ(brick().runningTasks(), 0b01u);

  brick().advanceTo(450ms);  // task 0 is half way through its off phase
  run(0);
  EXPECT_EQ(outputs(), "Fff") << "a restart begins at the first command";
  brick().advanceTo(549ms);
  EXPECT_EQ(outputs(), "Fff");
  brick().advanceTo(550ms);
  EXPECT_EQ(outputs(), "fff");
}

// What a view reads of a run: the pass each REPEAT is in, how each test came out and how many
// times in a row it held, per block of the task, from the start of a run to after its end.
TEST_F(TaskFixture, BlocksTellTheirPassAndTheirTestsOutcomeAsTheTaskRuns) {
  task(0, {{op::OpenRepeatBlock, {I2(2), I2(3)}},
           add(0, 1),
           cond(op::OpenIfBlock, 0, 0, 2, 2, 2),  // v0 == 2
           add(2, 1),
           {op::OpenElseBranch, {}},
           add(3, 1),
           {op::CloseIfBlock, {}},
           delay(2, 10),
           {op::CloseRepeatBlock, {}},
           cond(op::OpenWhileBlock, 0, 1, 1, 2, 2),  // v1 < 2
           add(1, 1),
           delay(2, 10),
           {op::CloseWhileBlock, {}}});
  const auto code = brick().taskCode(brick().selectedProgram(), 0);
  ASSERT_TRUE(code);
  const std::vector<BlockSite> blocks{{BlockSite::Kind::repeat, 0, 0},
                                      {BlockSite::Kind::choice, 0, 2, true},
                                      {BlockSite::Kind::loop, 1, 7}};
  EXPECT_EQ(code->blocks, blocks);
  EXPECT_EQ(brick().taskMarks(0).code, nullptr) << "nothing ran yet";

  run(0);
  const struct {
    int at;
    RepeatProgress repeat;
    TestOutcome choice;
    TestOutcome loop;
  } steps[] = {
      {50, {1, 3, true, false}, {1, 0, false}, {}},
      {150, {2, 3, true, false}, {2, 1, true}, {}},
      {250, {3, 3, true, false}, {3, 1, false}, {}},
      {350, {3, 3, true, true}, {3, 1, false}, {1, 1, true}},
      {450, {3, 3, true, true}, {3, 1, false}, {2, 2, true}},
      {550, {3, 3, true, true}, {3, 1, false}, {3, 2, false}},  // ended: the marks stay
  };
  for (const auto& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.at) + " ms");
    brick().advanceTo(VirtualTime(step.at));
    const BlockMarks& marks = brick().taskMarks(0);
    EXPECT_EQ(marks.code, code);
    ASSERT_EQ(marks.repeats.size(), 1u);
    ASSERT_EQ(marks.tests.size(), 2u);
    EXPECT_EQ(marks.repeats[0], step.repeat);
    EXPECT_EQ(marks.tests[0], step.choice);
    EXPECT_EQ(marks.tests[1], step.loop);
  }
  EXPECT_FALSE(brick().taskRunning(0));
  run(0);
  EXPECT_EQ(brick().taskMarks(0).repeats[0], (RepeatProgress{1, 3, true, false}))
      << "a new run counts from its start";
  EXPECT_EQ(brick().taskMarks(0).tests[0], (TestOutcome{1, 0, false}));
  EXPECT_EQ(brick().taskMarks(0).tests[1], TestOutcome{}) << "not reached in this run yet";
  brick().reset();
  EXPECT_EQ(brick().taskMarks(0).code, nullptr) << "a reset task has no run to show";
}

TEST_F(TaskFixture, SelectingAnotherProgramStopsItsTasks) {
  task(0, {forever(), delay(2, 10), {op::CloseWhileBlock, {}}});
  run(0);
  ok(op::SelectProgram, {I2(0)});
  EXPECT_TRUE(brick().taskRunning(0)) << "the same program again stops nothing";
  ok(op::SelectProgram, {I2(4)});
  EXPECT_FALSE(brick().taskRunning(0));
  EXPECT_THAT(refused(op::RunTask, {I2(0)}), ::testing::HasSubstr("program 4"));
  task(0, {{op::SwitchOn, {Str("1")}}});
  run(0);
  EXPECT_EQ(outputs(), "fFf");
  ok(op::SelectProgram, {I2(0)});
  run(0);  // program 0 still holds its own task 0
  EXPECT_TRUE(brick().taskRunning(0));
}

TEST_F(TaskFixture, ATaskThatNeverWaitsCannotHangAnAdvance) {
  task(0, {forever(), add(0, 1), {op::CloseWhileBlock, {}}});
  task(1, {forever(),
           {op::SwitchOn, {Str("1")}},
           delay(2, 100),
           {op::SwitchOff, {Str("1")}},
           delay(2, 100),
           {op::CloseWhileBlock, {}}});
  run(0);
  run(1);
  EXPECT_EQ(brick().commandsRun(), Interpreter::kSliceCommands + 3)
      << "one slice of the busy task, then the other task up to its wait";

  // An hour in one go would be far beyond one budget: the advance stops early and says so.
  const std::uint64_t before = brick().commandsRun();
  EXPECT_FALSE(brick().advanceTo(std::chrono::hours(1)));
  EXPECT_LE(brick().commandsRun() - before, Interpreter::kAdvanceBudget);
  EXPECT_LT(brick().now(), std::chrono::hours(1));
  ASSERT_TRUE(brick().nextDue().has_value());
  EXPECT_LE(*brick().nextDue(), brick().now()) << "more is due at once";

  // Advancing bit by bit gets there, and the waiting task keeps its time meanwhile.
  const int advances = catchUp(VirtualTime(10'050));
  EXPECT_GT(advances, 1);
  EXPECT_EQ(brick().now(), VirtualTime(10'050));
  EXPECT_EQ(outputs(), "fFf");  // task 1 is in its 5th on phase: 10.0 s to 11.0 s
  EXPECT_EQ(brick().variable(0), 32767) << "the busy counter ran into its ceiling";
}

TEST_F(TaskFixture, ARunIsTheSameHoweverItIsSplitIntoAdvances) {
  auto program = [this] {
    task(0, {forever(), add(0, 1), add(1, 2), {op::CloseWhileBlock, {}}});
    task(1, {forever(), add(2, 1), delay(2, 1), {op::CloseWhileBlock, {}}});
    task(2, {{op::OpenRepeatBlock, {I2(2), I2(1000)}}, add(3, 1), {op::CloseRepeatBlock, {}}});
  };
  auto state = [this] {
    return std::to_string(brick().variable(0)) + "," + std::to_string(brick().variable(1)) + "," +
           std::to_string(brick().variable(2)) + "," + std::to_string(brick().variable(3)) + "," +
           std::to_string(brick().commandsRun());
  };
  program();
  run(0);
  run(1);
  run(2);
  catchUp(VirtualTime(400));
  const std::string inOneGo = state();

  create(kel::test::kSpirit1Block);
  ok(op::OpenLink);
  program();
  run(0);
  run(1);
  run(2);
  for (int ms = 1; ms <= 400; ms += 7) catchUp(VirtualTime(ms));
  catchUp(VirtualTime(400));
  EXPECT_EQ(state(), inOneGo);
}

TEST_F(TaskFixture, TimeNeverGoesBack) {
  brick().advanceTo(5s);
  brick().advanceTo(2s);
  EXPECT_EQ(brick().now(), VirtualTime(5000));
  EXPECT_FALSE(brick().nextDue().has_value()) << "an idle brick has nothing due";
}

}  // namespace
}  // namespace kel::sim::test
