/*
 * Drives the form through the headless toolkit and checks which calls reach the recording brick at
 * startup, on Exit and on the close box. Button5 sends CloseLink first and ends the program only
 * if that call succeeds, whereas the close box ends it without a call. Tests of a whole run hand
 * their script to setSession before calling form.run().
 */
#include "app/form1.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/headless_toolkit.h"
#include "tests/app/expected_calls.h"
#include "tests/support/recording_control.h"

namespace kel::app {
namespace {

using kel::test::Fault;
using kel::ui::headless::ErrorBox;

constexpr kel::com::DispId kCloseLink = 85;

// The fixture's constructor has created and shown the form before each test body starts.
class Form1Test : public testing::Test, protected kel::test::Form1Fixture {};

TEST_F(Form1Test, AfterStartTheValuesReadZeroAndTheTimerIsOff) {
  for (const kel::ui::Label* label : {&form.Label1, &form.Label2, &form.Label3}) {
    SCOPED_TRACE(label->name());
    EXPECT_EQ(label->text(), "0");
  }
  EXPECT_EQ(form.Label4.text(), "Sensor1");
  EXPECT_EQ(form.Button2.caption(), "Verbindung?");
  EXPECT_FALSE(form.Timer1.enabled());
  EXPECT_EQ(form.Timer1.interval(), std::chrono::milliseconds(200));
  EXPECT_FALSE(toolkit.timer("Timer1").nextTick());
  // Nothing talks to the brick until a button is pressed.
  EXPECT_TRUE(brick->calls.empty());
  // At 200 ms a running timer would tick 25 times here, and its ReadValue calls would be recorded.
  toolkit.advance(std::chrono::seconds(5));
  EXPECT_TRUE(brick->calls.empty());
}

TEST_F(Form1Test, FormCreateTurnsTheTimerOff) {
  // The fixture's own create() left the timer off, so it is switched on first to make the second
  // create() show an effect.
  form.Timer1.setEnabled(true);
  form.create();
  EXPECT_FALSE(form.Timer1.enabled());
}

TEST_F(Form1Test, ExitClosesTheLinkAndEndsWithZeroAtOnce) {
  toolkit.setSession([&](kel::ui::headless::HeadlessToolkit& t) {
    t.click("Button5");
    EXPECT_EQ(brick->dispids(), std::vector<kel::com::DispId>{kCloseLink});
    EXPECT_TRUE(brick->calls[0].args.empty());
    EXPECT_EQ(t.exitCode(), 0);
    // Nothing more is delivered.
    t.click("Button5");
    t.advance(std::chrono::seconds(1));
  });
  EXPECT_EQ(form.run(), 0);
  // A delivered second click would have added another CloseLink.
  EXPECT_EQ(brick->calls.size(), 1u);
  EXPECT_FALSE(toolkit.windowClosed());  // no close request, no close event
  EXPECT_TRUE(toolkit.errorBoxes().empty());
}

TEST_F(Form1Test, ExitWhoseCloseLinkFailsShowsTheBoxAndKeepsRunning) {
  // The fault is used up by the first click, which lets the second one succeed.
  brick->failNext(kCloseLink, Fault::exception("The brick does not answer."));
  toolkit.click("Button5");
  EXPECT_EQ(toolkit.errorBoxes(),
            (std::vector<ErrorBox>{{"Kelmora", "The brick does not answer."}}));
  EXPECT_FALSE(application.exitCode());
  EXPECT_FALSE(toolkit.exitCode());
  // The window stays usable: the next Exit goes through.
  toolkit.click("Button5");
  EXPECT_EQ(brick->dispids(), (std::vector<kel::com::DispId>{kCloseLink, kCloseLink}));
  EXPECT_EQ(application.exitCode(), 0);
}

TEST_F(Form1Test, TheCloseBoxEndsWithZeroAndNoBrickCall) {
  toolkit.setSession([](kel::ui::headless::HeadlessToolkit& t) { t.closeWindow(); });
  EXPECT_EQ(form.run(), 0);
  EXPECT_TRUE(brick->calls.empty());
}

}  // namespace
}  // namespace kel::app
