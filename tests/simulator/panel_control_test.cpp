// The control's runtime: every call in the trace, the clock's speed and pause
// reaching the site's wake-ups, and one notice per change for an open panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simulator/panel_access.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// Tests the runtime behind the control from two sides: calls enter through the dispatch interface,
// while the fixture reaches the same object as PanelAccess for its model and as ViewObject for its
// site. The fake site keeps a time that the tests move by hand and a list of the wake-ups it was
// asked for; wake() lets the brick catch up with that time. CountingObserver stands in for an open
// panel and counts notices.
class CountingObserver final : public BrickRuntime::Observer {
 public:
  void runtimeChanged() override { ++notices; }
  int notices = 0;
};

class PanelControlTest : public ControlFixture {
 protected:
  PanelControlTest() {
    EXPECT_EQ(object.query(panel), com::hr::ok);
    EXPECT_EQ(object.query(view), com::hr::ok);
  }
  // The site is a member here and is destroyed before the control held by the base class, so the
  // control has to let go of it first.
  ~PanelControlTest() override {
    if (attached) view->setSite(nullptr);
  }
  void attach() {
    view->setSite(&site);
    attached = true;
  }
  BrickRuntime& model() { return panel->runtime(); }

  com::ComPtr<PanelAccess> panel;
  com::ComPtr<view::ViewObject> view;
  FakeSite site;
  bool attached = false;
};

TEST_F(PanelControlTest, EveryCallThroughTheDispatchInterfaceIsTraced) {
  send(kLoop);
  const std::string why = refused(op::RunTask, {I2(12)});
  const CallTrace& trace = model().trace();
  // The trace has the newest call first: index 0 is the refused RunTask and the last index is
  // OpenLink, the first call of kLoop. A refused call gets its row too.
  ASSERT_EQ(trace.size(), kLoop.size() + 1);
  EXPECT_EQ(trace[0].text(), "0.000 s  RunTask(12) failed: " + why);
  EXPECT_EQ(trace[1].text(), "0.000 s  CloseTaskBlock() -> 0");
  EXPECT_EQ(trace[trace.size() - 1].text(), "0.000 s  OpenLink() -> true");
  EXPECT_EQ(trace[trace.size() - 2].text(), "0.000 s  SelectProgram(3) -> true");
}

TEST_F(PanelControlTest, TheSpeedScalesTheWakeUpsTheSiteIsAskedFor) {
  attach();
  const auto attachedAt = site.time;
  send(kLoop);
  model().setSpeed(10, site.time);
  ok(op::RunTask, {I2(0)});
  ASSERT_FALSE(site.wakeRequests.empty());
  EXPECT_EQ(site.wakeRequests.back(), attachedAt + 50ms) << "half a second at 10x";
  site.time += 50ms;
  view->wake();
  EXPECT_EQ(outputs(), "fFf");
  EXPECT_EQ(brick().now(), 500ms);
  EXPECT_EQ(site.wakeRequests.back(), attachedAt + 100ms);
}

TEST_F(PanelControlTest, APausedBrickAsksForNoWakeUpUntilItIsResumed) {
  attach();
  send(kLoop);
  ok(op::RunTask, {I2(0)});
  // The clock stops at 100 ms. The hour that follows does not count, step() jumps to the next
  // change at 500 ms, and after resume() the change at 1000 ms is 500 ms away.
  model().pause(site.time + 100ms);
  const std::size_t asked = site.wakeRequests.size();
  site.time += 1h;
  ok(op::ProbeLinkA);
  EXPECT_EQ(brick().now(), 100ms) << "calls while paused do not move the clock";
  EXPECT_EQ(site.wakeRequests.size(), asked);
  model().step(site.time);
  EXPECT_EQ(brick().now(), 500ms);
  EXPECT_EQ(outputs(), "fFf");
  model().resume(site.time);
  ASSERT_GT(site.wakeRequests.size(), asked);
  EXPECT_EQ(site.wakeRequests.back(), site.time + 500ms) << "the next change, from the step on";
}

TEST_F(PanelControlTest, AnOpenPanelHearsOnceAfterEachChangeAndNotWhenNothingMoved) {
  attach();
  CountingObserver observer;
  model().setObserver(&observer);
  send(kLoop);
  EXPECT_EQ(observer.notices, static_cast<int>(kLoop.size())) << "each call is a trace line";
  ok(op::RunTask, {I2(0)});
  const int afterStart = observer.notices;
  view->wake();  // nothing is due yet
  EXPECT_EQ(observer.notices, afterStart);
  site.time += 500ms;
  view->wake();
  // One wake-up gives one notice, although it switches two outputs off and starts the next wait.
  EXPECT_EQ(observer.notices, afterStart + 1);
  // The observer is a local and the model outlives it, so it must be unhooked before the test
  // returns.
  model().setObserver(nullptr);
}

// What the face, a person or the brick itself changes without a row in the history still reaches
// an open panel, once, after the operation that changed it.
TEST_F(PanelControlTest, AnOpenPanelHearsOfEveryChangeOfTheBrickWhateverMadeIt) {
  attach();
  send(kLoop);
  CountingObserver observer;
  model().setObserver(&observer);
  // The order matters, since each step must really change something: power goes off before it goes
  // on, and program 3 must be selected again before its task 0 can start. These calls go straight
  // to the brick, so the closed link does not stop the later ones.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the power switch off", [&] { brick().switchPower(false); }},
      {"the power switch on", [&] { brick().switchPower(true); }},
      {"the link closed on the brick's side", [&] { brick().setLinkOpen(false); }},
      {"another program selected", [&] { brick().selectProgram(1); }},
      {"the example's program selected again", [&] { brick().selectProgram(3); }},
      {"its task started, standing at its first wait", [&] { brick().startTask(0); }},
      {"a variable set",
       [&] {
         brick().execute(
             {.op = Opcode::setVariable, .index = 5, .value = {OperandKind::constant, 7}});
       }},
      {"a touch sensor set up",
       [&] { brick().execute({.op = Opcode::setupSensor, .index = 1, .code = 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = observer.notices;
    c.change();
    EXPECT_EQ(observer.notices, before + 1);
  }
  const int before = observer.notices;
  brick().switchPower(true);  // on already
  EXPECT_EQ(observer.notices, before) << "nothing moved, nothing to tell";
  model().setObserver(nullptr);
}

}  // namespace
}  // namespace kel::sim::test
