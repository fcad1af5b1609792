#include "app/form1.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"

namespace kel::app {
namespace {

using kel::test::Fault;
using kel::ui::headless::ErrorBox;

constexpr kel::com::DispId kCloseLink = 85;

class Form1Test : public testing::Test {
 protected:
  Form1Test() {
    form.create();
    form.show();
  }

  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  TForm1 form{application, brick.registry};
};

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
  toolkit.advance(std::chrono::seconds(5));
  EXPECT_TRUE(brick->calls.empty());
}

TEST_F(Form1Test, FormCreateTurnsTheTimerOff) {
  form.Timer1.setEnabled(true);
  form.create();
  EXPECT_FALSE(form.Timer1.enabled());
}

TEST_F(Form1Test, ExitClosesTheLinkAndEndsWithZeroAtOnce) {
  toolkit.click("Button5");
  EXPECT_EQ(brick->dispids(), std::vector<kel::com::DispId>{kCloseLink});
  EXPECT_TRUE(brick->calls[0].args.empty());
  EXPECT_EQ(application.exitCode(), 0);
  EXPECT_EQ(toolkit.exitCode(), 0);
  EXPECT_FALSE(toolkit.windowClosed());  // no close request, no close event
  EXPECT_TRUE(toolkit.errorBoxes().empty());
  // Nothing more is delivered.
  toolkit.click("Button5");
  toolkit.advance(std::chrono::seconds(1));
  EXPECT_EQ(brick->calls.size(), 1u);
}

TEST_F(Form1Test, ExitWhoseCloseLinkFailsShowsTheBoxAndKeepsRunning) {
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
  toolkit.closeWindow();
  EXPECT_EQ(toolkit.exitCode(), 0);
  EXPECT_TRUE(brick->calls.empty());
}

}  // namespace
}  // namespace kel::app
