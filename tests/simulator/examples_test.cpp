// The four example programs, sent call for call as the window's buttons send them, then run and
// watched over virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

class ExampleTest : public ControlFixture, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleTest, DownloadsRunsAndSwitchesTheOutputsOnTime) {
  const Example& example = GetParam();
  for (const Call& call : *example.calls) {
    const Answer answer = invoke(call);
    ASSERT_EQ(answer.code, com::hr::ok) << call.member << ": " << answer.excep.description;
    if (call.member == op::CloseTaskBlock) {
      EXPECT_EQ(answer.result, I2(0));
    } else {
      EXPECT_EQ(answer.result, com::Variant::boolean(true)) << "dispid " << call.member;
    }
  }
  EXPECT_EQ(outputs(), "fff") << "a download runs nothing by itself";
  EXPECT_TRUE(brick().downloaded(3, 0));

  // "Start Task", a while after the download.
  brick().advanceBy(1234ms);
  brick().pressTouch(0, example.touchPressed);
  const VirtualTime start = brick().now();
  EXPECT_EQ(ok(op::OpenLink), com::Variant::boolean(true));
  EXPECT_EQ(ok(op::RunTask, {I2(0)}), com::Variant::boolean(true));

  for (const Phase& phase : example.phases) {
    const int last = phase.to ? *phase.to - 1 : phase.from + 20000;
    for (const int at : {phase.from, (phase.from + last) / 2, last}) {
      SCOPED_TRACE(std::string(example.name) + " at " + std::to_string(at) + " ms");
      ASSERT_TRUE(brick().advanceTo(start + VirtualTime(at)));
      EXPECT_EQ(outputs(), phase.outputs);
      EXPECT_EQ(brick().taskRunning(0), phase.running);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

using ExampleFixture = ControlFixture;

TEST_F(ExampleFixture, TheBranchIsTakenWhenTheTaskReachesTheTestNotLater) {
  send(kIfThenElse);
  ok(op::RunTask, {I2(0)});
  EXPECT_EQ(outputs(), "ffF");
  brick().pressTouch(0, true);
  brick().advanceBy(4999ms);
  EXPECT_EQ(outputs(), "ffF");
  EXPECT_EQ(brick().inputValue(0), 1);
}

TEST_F(ExampleFixture, TheWhileExampleCountsItsVariableUpToEleven) {
  send(kWhile);
  ok(op::RunTask, {I2(0)});
  EXPECT_EQ(brick().variable(3), 1);
  brick().advanceBy(3500ms);
  EXPECT_EQ(brick().variable(3), 4);
  brick().advanceBy(60s);
  EXPECT_EQ(brick().variable(3), 11);
  EXPECT_EQ(ok(op::ReadValue, {I2(0), I2(3)}), I2(11));
}

TEST_F(ExampleFixture, ADownloadReplacesTheRunningTaskAndStopsIt) {
  send(kLinear);
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(1s);
  ASSERT_EQ(outputs(), "FFF");
  send(kLoop);  // the same button twice would do the same: the task is replaced, not added to
  EXPECT_FALSE(brick().taskRunning(0));
  EXPECT_EQ(outputs(), "FFF") << "a stopped task leaves the outputs as they were";
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(500ms);
  EXPECT_EQ(outputs(), "fFf") << "the new task runs, not the old one";
}

TEST_F(ExampleFixture, AnAbandonedDownloadDoesNotWedgeTheNextOne) {
  send(kLoop);
  // The third call of the next click fails, as a flaky link would make it; the window stops
  // sending there and leaves the task block open.
  faults().add(op::OpenTaskBlock, FaultPlan::raise("The link broke."));
  EXPECT_EQ(ok(op::OpenLink), com::Variant::boolean(true));
  ok(op::SelectProgram, {I2(3)});
  EXPECT_EQ(refused(op::OpenTaskBlock, {I2(0)}), "The link broke.");

  // A failure in the middle of a body, too.
  faults().add(op::Delay, FaultPlan::raise("The link broke again."));
  for (std::size_t i = 0; i < kWhile.size(); ++i) {
    const Answer answer = invoke(kWhile[i]);
    if (kWhile[i].member == op::Delay) {
      EXPECT_EQ(answer.code, com::hr::exception);
      break;
    }
    ASSERT_EQ(answer.code, com::hr::ok) << answer.excep.description;
  }
  EXPECT_TRUE(brick().downloaded(3, 0));

  send(kLinear);  // the next click goes through from the start
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(5s);
  EXPECT_EQ(outputs(), "FfR") << "task 0 is the linear program, not the abandoned one";
}

}  // namespace
}  // namespace kel::sim::test
