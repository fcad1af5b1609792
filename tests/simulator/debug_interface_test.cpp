// The simulated brick's debugging interface through dispatch, as the binding calls it: its
// refusals and its faults as dispatch results, and the clock of a site standing and going with
// the session, so that a breakpoint stops the brick's time where the brick stopped.
#include <gtest/gtest.h>

#include "brick_interface/debugging.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

using brick_interface::debugger::dispid;
using DOp = brick_interface::debugger::Op;

class DebugInterface : public ControlFixture {
 protected:
  DebugInterface() {
    EXPECT_EQ(object->queryInterface(brick_interface::debugger::kIid, debugging.putVoid()),
              com::hr::ok);
  }

  Answer call(DOp op, std::vector<com::Variant> args = {}) {
    Answer answer;
    answer.code =
        debugging->invoke(dispid(op), com::InvokeKind::method, args, &answer.result, &answer.excep);
    return answer;
  }
  com::Variant good(DOp op, std::vector<com::Variant> args = {}) {
    Answer answer = call(op, std::move(args));
    EXPECT_EQ(answer.code, com::hr::ok) << answer.excep.description;
    return answer.result;
  }

  // LOOP's kind of task: on A, half a second, off A, half a second, five times.
  void downloadLoop() {
    ok(op::OpenLink);
    ok(op::SelectProgram, {I2(1)});
    send({{op::OpenTaskBlock, {I2(0)}},
          {op::OpenRepeatBlock, {I2(2), I2(5)}},
          {op::SwitchOn, {Str("0")}},
          {op::Delay, {I2(2), I2(50)}},
          {op::SwitchOff, {Str("0")}},
          {op::Delay, {I2(2), I2(50)}},
          {op::CloseRepeatBlock, {}},
          {op::CloseTaskBlock, {}}});
  }

  com::ComPtr<com::Dispatch> debugging;
};

TEST_F(DebugInterface, FaultsAreDispatchResults) {
  EXPECT_EQ(debugging->invoke(999, com::InvokeKind::method, {}, nullptr, nullptr),
            com::hr::memberNotFound);
  EXPECT_EQ(debugging->invoke(dispid(DOp::Now), com::InvokeKind::propertyGet, {}, nullptr, nullptr),
            com::hr::memberNotFound);
  EXPECT_EQ(call(DOp::Step).code, com::hr::badParamCount);
  EXPECT_EQ(call(DOp::Step, {Str("first")}).code, com::hr::typeMismatch);
  const Answer unheld = call(DOp::Step, {I2(0)});
  EXPECT_EQ(unheld.code, com::hr::exception);
  EXPECT_EQ(unheld.excep.description, "No debugger holds the brick.");
  EXPECT_EQ(unheld.excep.source, kErrorSource);
  EXPECT_FALSE(good(DOp::Held).toBool());
}

TEST_F(DebugInterface, ItsCallsStayOutOfTheCallTrace) {
  const std::size_t before = runtime().trace().recorded();
  good(DOp::Begin);
  good(DOp::Variable, {I2(3)});
  good(DOp::End);
  EXPECT_EQ(runtime().trace().recorded(), before);
}

TEST_F(DebugInterface, ABreakpointStopsTheSitesClockWhereTheBrickStopped) {
  FakeSite site;
  com::ComPtr<view::ViewObject> view;
  ASSERT_EQ(object.query(view), com::hr::ok);
  view->setSite(&site);
  downloadLoop();
  good(DOp::Begin);
  EXPECT_TRUE(runtime().clock().paused()) << "held, the brick's time stands";
  // Before the second pass's off A: call 4 of the task.
  good(DOp::AddBreakpoint, {I2(0), I2(4), I2(0), I2(0), I2(-1), I2(0), I2(0)});
  ok(op::RunTask, {I2(0)});
  good(DOp::Resume);
  EXPECT_FALSE(runtime().clock().paused());
  site.time += 400ms;
  view->wake();
  EXPECT_EQ(brick().now(), 400ms);
  EXPECT_TRUE(brick().output(0).on);
  site.time += 2s;
  view->wake();
  EXPECT_TRUE(good(DOp::Paused).toBool());
  EXPECT_EQ(good(DOp::Now).toI4(), 500);
  EXPECT_EQ(good(DOp::TaskCall, {I2(0)}).toI2(), 4);
  EXPECT_TRUE(runtime().clock().paused());
  site.time += 10s;
  view->wake();
  EXPECT_EQ(brick().now(), 500ms) << "however much of the site's time passes";
  good(DOp::Resume);
  site.time += 200ms;
  view->wake();
  EXPECT_EQ(brick().now(), 700ms) << "on from where it stopped, not from the site's time";
  view->setSite(nullptr);
}

TEST_F(DebugInterface, ItTellsTheMomentAndTheWayBack) {
  downloadLoop();
  good(DOp::Begin);
  ok(op::RunTask, {I2(0)});
  good(DOp::Resume);
  good(DOp::RunUntil, {com::Variant::i4(2200)});
  EXPECT_EQ(good(DOp::Frontier).toI4(), 2200);
  EXPECT_TRUE(good(DOp::GoTo, {com::Variant::i4(1100)}).toBool());
  EXPECT_EQ(good(DOp::Now).toI4(), 1100);
  EXPECT_EQ(good(DOp::Reason).toI2(),
            static_cast<std::int16_t>(brick_interface::debugger::Reason::moved));
  EXPECT_EQ(good(DOp::Output, {I2(0)}).toI2(), 3) << "on, forward";
  EXPECT_EQ(good(DOp::ForkedAt).toI4(), -1);
  EXPECT_TRUE(good(DOp::SetVariable, {I2(7), I2(-3)}).toBool());
  EXPECT_EQ(good(DOp::Variable, {I2(7)}).toI2(), -3);
  EXPECT_EQ(good(DOp::ForkedAt).toI4(), 1100);
  EXPECT_EQ(good(DOp::Frontier).toI4(), 1100);
  EXPECT_EQ(good(DOp::ProgramText).toBstr().toUtf8(),
            "Program 1\nTask 0\n  repeat 5 times\n    on A\n    wait 0.50 s\n    off A\n"
            "    wait 0.50 s\n");
  EXPECT_GT(good(DOp::KeptBytes).toI4(), 0);
}

TEST_F(DebugInterface, ADownloadUnderWayIsNotHeld) {
  ok(op::OpenTaskBlock, {I2(0)});
  const Answer answer = call(DOp::Begin);
  EXPECT_EQ(answer.code, com::hr::exception);
  EXPECT_NE(answer.excep.description.find("A download is under way"), std::string::npos);
  EXPECT_FALSE(good(DOp::Held).toBool());
  EXPECT_TRUE(good(DOp::Recording).toBool());
}

TEST_F(DebugInterface, StopStopsEveryTaskAndLetsGo) {
  downloadLoop();
  good(DOp::Begin);
  ok(op::RunTask, {I2(0)});
  good(DOp::Resume);
  good(DOp::RunUntil, {com::Variant::i4(200)});
  good(DOp::Stop);
  EXPECT_FALSE(good(DOp::Held).toBool());
  EXPECT_EQ(brick().runningTasks(), 0);
  EXPECT_TRUE(brick().output(0).on) << "as the task left it";
}

}  // namespace
}  // namespace kel::sim::test
