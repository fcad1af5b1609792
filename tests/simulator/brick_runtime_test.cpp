// The control's runtime: the clock's pause, step and speed driving the brick, and the revision
// that tells a panel when to repaint.
#include "simulator/brick_runtime.h"

#include <gtest/gtest.h>

#include "engine/operations.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// A start other than zero, so that real time taken for brick time by mistake would show: kT0 +
// 200ms has to mean 200 ms on the brick.
constexpr VirtualClock::Real kT0 = VirtualClock::Real{} + 500s;

class BrickRuntimeTest : public ControlFixture {
 protected:
  // Ties kT0 to the brick's time zero. The tests then pass in real times of their own choosing and
  // never sleep.
  BrickRuntimeTest() { runtime().anchorClock(kT0); }
};

TEST_F(BrickRuntimeTest, PauseStepAndSpeedDriveTheBrick) {
  send(kLoop);
  ok(op::RunTask, {I2(0)});
  runtime().follow(kT0 + 200ms);
  EXPECT_EQ(brick().now(), 200ms);
  EXPECT_EQ(outputs(), "FFF");

  // The last follow stopped at 200 ms, so pausing itself has to carry the brick through the
  // remaining 100 ms.
  runtime().pause(kT0 + 300ms);
  runtime().follow(kT0 + 10s);
  EXPECT_EQ(brick().now(), 300ms) << "paused: the brick stands still";

  // A step goes to the brick time it returns, 500 and then 1000 ms, however much real time has
  // passed, and leaves the clock paused.
  EXPECT_EQ(runtime().step(kT0 + 11s), 500ms);
  EXPECT_EQ(brick().now(), 500ms);
  EXPECT_EQ(outputs(), "fFf");
  EXPECT_EQ(runtime().step(kT0 + 12s), 1000ms);
  EXPECT_EQ(outputs(), "FFF");
  EXPECT_TRUE(runtime().clock().paused());

  runtime().resume(kT0 + 20s);
  runtime().setSpeed(10, kT0 + 20s);
  runtime().follow(kT0 + 20s + 150ms);  // 1.5 s of brick time
  // The last step left the brick at 1000 ms, and 150 ms at speed 10 add 1500.
  EXPECT_EQ(brick().now(), 2500ms);
  EXPECT_EQ(outputs(), "fFf");
  runtime().follow(kT0 + 30s);
  EXPECT_FALSE(brick().taskRunning(0));
  EXPECT_EQ(runtime().step(kT0 + 31s), std::nullopt) << "no task runs: nothing to step to";
}

TEST_F(BrickRuntimeTest, ResumeGoesOnFromABrickAdvancedByHand) {
  runtime().pause(kT0);
  brick().advanceBy(7s);
  // Resuming starts from the brick's present time: 7 s by hand and 1 s of following make 8. Going
  // on from the time of the pause would give 1.
  runtime().resume(kT0 + 1s);
  runtime().follow(kT0 + 2s);
  EXPECT_EQ(brick().now(), 8s);
}

TEST_F(BrickRuntimeTest, TheRevisionMovesOnlyWhenSomethingShownChanged) {
  const auto before = runtime().revision();
  brick().setLightLevel(0, 40);  // input 1 is not a light input: its reading stays
  brick().advanceBy(10s);
  EXPECT_EQ(runtime().revision(), before);
  ok(op::OpenLink);
  EXPECT_GT(runtime().revision(), before) << "the link opened";
  const auto opened = runtime().revision();
  ok(op::ProbeLinkA);
  EXPECT_EQ(runtime().revision(), opened + 1) << "a call is a line of the trace";
  ok(op::SwitchOn, {Str("1")});
  // The call's trace line accounts for opened + 2, so anything above it must come from the changed
  // outputs.
  EXPECT_GT(runtime().revision(), opened + 2) << "and outputs that change are history";
}

TEST(BrickRuntime, RecordsNoCallByItself) {
  Brick brick;
  BrickRuntime runtime(brick, kT0);
  Operations operations(brick);
  const auto before = runtime.revisions();
  operations.openLink();
  EXPECT_EQ(runtime.revisions().trace, before.trace)
      << "the trace is not hooked to calls by the runtime itself";
  EXPECT_EQ(runtime.trace().size(), 0u);
  EXPECT_GT(runtime.revisions().brick.power, before.brick.power) << "but the link opened";
  const auto opened = runtime.revision();
  operations.switchOn(u"1");
  EXPECT_GT(runtime.revision(), opened);
}

}  // namespace
}  // namespace kel::sim::test
