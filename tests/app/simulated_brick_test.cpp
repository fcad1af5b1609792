/*
 * Presses Form1's buttons and checks the outputs, labels and captions that the simulated brick
 * brings about. Tests act through toolkit.click, let time pass with toolkit.advance, and look at
 * or change the brick through access. Button10 and Button11 download a program and Button6 starts
 * it, so a download has to come before the start. A failed brick call shows up as an error box,
 * which is why the tests also look at the list of boxes.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/form1.h"
#include "platform/com/errors.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"

// The window end to end with the simulated brick, in virtual time: the site's fake clock is
// the brick's clock, and the brick's wake-ups move its tasks on.
namespace kel::app {
namespace {

using std::chrono::milliseconds;

kel::com::ClassRegistry simulatedRegistry() {
  kel::com::ClassRegistry registry;
  kel::sim::registerSimulatedBrick(registry);
  return registry;
}

class SimulatedBrick : public testing::Test {
 protected:
  // BrickAccess is queried from the very control the form hosts, so the tests and the window work
  // on one and the same brick.
  SimulatedBrick() {
    form.create();
    form.show();
    kel::com::check(
        kel::com::ComPtr<kel::com::Unknown>::retain(&form.Spirit1.control()).query(access));
  }

  kel::sim::Brick& brick() const { return access->brick(); }
  // Outputs A, B, C as "on" or "-".
  std::string outputs() const {
    std::string shown;
    // One character per output: "-X-" means that only B is on.
    for (int i = 0; i < 3; ++i) shown += brick().output(i).on ? 'X' : '-';
    return shown;
  }

  // Members are destroyed from the bottom up: access lets go of the control before the form goes,
  // and the form goes before the registry, application and toolkit it was built on.
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry registry = simulatedRegistry();
  TForm1 form{application, registry};
  kel::com::ComPtr<kel::sim::BrickAccess> access;
};

TEST_F(SimulatedBrick, LoopThenStartTaskBlinksFiveTimesAndLeavesOutputBOn) {
  toolkit.click("Button10");
  EXPECT_EQ(outputs(), "---");  // downloading runs nothing
  toolkit.click("Button6");
  ASSERT_TRUE(toolkit.errorBoxes().empty()) << toolkit.errorBoxes()[0].text;
  // Sampled between the task's half-second steps, from the start.
  const char* const timeline[] = {"XXX", "-X-", "XXX", "-X-", "XXX", "-X-",
                                  "XXX", "-X-", "XXX", "-X-", "-X-", "-X-"};
  // Samples fall at 250, 750, 1250 ms and so on, midway between the switching times at multiples
  // of 500 ms. The fifth "XXX" is seen at 4250 ms and the last sample at 5750 ms.
  toolkit.advance(milliseconds(250));
  for (const char* expected : timeline) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(outputs(), expected);
    toolkit.advance(milliseconds(500));
  }
  EXPECT_FALSE(brick().taskRunning(0));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(brick().output(i).forward);
}

TEST_F(SimulatedBrick, IfThenElsePicksAOrCByTheTouchSensor) {
  struct Case {
    bool pressed;
    const char* during;
  } const cases[] = {{false, "--X"}, {true, "X--"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed ? "pressed" : "released");
    // The sensor is set before the program starts, so the task finds it in this state when it
    // chooses its branch.
    brick().pressTouch(0, c.pressed);
    toolkit.click("Button11");
    toolkit.click("Button6");
    toolkit.advance(milliseconds(1000));
    EXPECT_EQ(outputs(), c.during);
    // 6000 ms after the start the chosen output is off again. The second case uses the same brick,
    // so it needs this clean end before its own download.
    toolkit.advance(milliseconds(5000));
    EXPECT_EQ(outputs(), "---");
  }
  EXPECT_TRUE(toolkit.errorBoxes().empty());
}

TEST_F(SimulatedBrick, TimerAnShowsTheSensorsAndAPressedTouchSensorChangesLabel1) {
  toolkit.click("Button7");
  toolkit.advance(milliseconds(199));
  EXPECT_EQ(form.Label1.text(), "0");
  toolkit.advance(milliseconds(1));
  // Touch sensors read 0 or 1, the light sensor the room's light in percent.
  EXPECT_EQ(form.Label1.text(), "0");
  EXPECT_EQ(form.Label2.text(), std::to_string(brick().inputValue(1)));
  // Label1 and Label3 show 0 both before and after the first tick, so Label2 is the one that
  // proves the tick has come.
  EXPECT_NE(form.Label2.text(), "0");
  EXPECT_EQ(form.Label3.text(), "0");

  brick().pressTouch(0, true);
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(form.Label1.text(), "1");
  // Inputs count from zero: input 1 is shown in Label2, as input 0 is in Label1.
  brick().setLightLevel(1, 75);
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(form.Label2.text(), "75");
  EXPECT_TRUE(toolkit.errorBoxes().empty());
}

TEST_F(SimulatedBrick, ABrickSwitchedOffIsNotOkAndFailsTheTick) {
  toolkit.click("Button2");
  EXPECT_EQ(form.Button2.caption(), "OK");
  toolkit.click("Button7");
  toolkit.advance(milliseconds(200));
  EXPECT_TRUE(toolkit.errorBoxes().empty());

  brick().switchPower(false);
  // One tick, one box: the tick stops at its first failing read instead of reporting all three.
  toolkit.advance(milliseconds(200));
  ASSERT_EQ(toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(toolkit.errorBoxes()[0].title, "Kelmora");
  EXPECT_EQ(toolkit.errorBoxes()[0].text, "The brick does not answer.");
  EXPECT_TRUE(form.Timer1.enabled());
  toolkit.click("Button8");  // stops the boxes; CloseLink still answers
  toolkit.click("Button2");
  EXPECT_EQ(form.Button2.caption(), "Not OK");
  // The connection check reports a silent brick through the button's caption alone; the one box is
  // still that of the failed tick.
  EXPECT_EQ(toolkit.errorBoxes().size(), 1u);

  brick().switchPower(true);
  toolkit.click("Button2");
  EXPECT_EQ(form.Button2.caption(), "OK");
}

}  // namespace
}  // namespace kel::app
