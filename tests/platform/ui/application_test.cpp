#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/com/errors.h"
#include "platform/com/result.h"
#include "platform/ui/button.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/platform/ui/test_form.h"

namespace {

using kel::ui::headless::ErrorBox;

class ApplicationTest : public testing::Test {
 protected:
  // Declared before application, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
};

TEST_F(ApplicationTest, AnErrorEscapingAHandlerShowsOneBoxAndTheProgramGoesOn) {
  struct Case {
    const char* why;
    kel::ui::Handler handler;
    std::string text;
  } const cases[] = {
      {"the program's error", [] { throw kel::Error("The brick does not answer."); },
       "The brick does not answer."},
      {"a system error", [] { throw kel::com::SystemError(kel::com::hr::fail); },
       kel::com::systemMessage(kel::com::hr::fail).english()},
      {"a library's exception", [] { throw std::out_of_range("index 7 out of range"); },
       "index 7 out of range"},
      {"something that is no exception", [] { throw 42; }, "An unknown error occurred."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto before = toolkit.errorBoxes().size();
    application.deliver(c.handler);
    ASSERT_EQ(toolkit.errorBoxes().size(), before + 1);
    EXPECT_EQ(toolkit.errorBoxes().back(), (ErrorBox{"Kelmora", c.text}));
    EXPECT_FALSE(application.exitCode());
  }
  int ran = 0;
  application.deliver([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(toolkit.errorBoxes().size(), std::size(cases));
}

TEST_F(ApplicationTest, AnEmptyHandlerIsNoEvent) {
  application.deliver(kel::ui::Handler());
  EXPECT_TRUE(toolkit.errorBoxes().empty());
}

TEST_F(ApplicationTest, TerminateEndsTheHandlerAndEveryLaterEvent) {
  kel::test::ViewControlClass view;
  kel::test::TestForm form(application, view.registry, kel::test::kTestDefinition);
  toolkit.setSession([&](kel::ui::headless::HeadlessToolkit& t) {
    t.click("Quit");
    // The log stops at "before": the rest of the Quit handler did not run once it had asked to
    // terminate.
    EXPECT_EQ(form.log, std::vector<std::string>{"before"});
    EXPECT_EQ(application.exitCode(), 3);
    EXPECT_EQ(t.exitCode(), 3);
    // A click and a timer tick after the end must both be ignored. The log is compared again after
    // the loop to prove it.
    t.click("Go");
    form.component<kel::ui::Timer>("Tick").setEnabled(true);
    t.advance(std::chrono::seconds(1));
  });
  EXPECT_EQ(form.run(), 3);
  EXPECT_EQ(form.log, std::vector<std::string>{"before"});
  // Terminating ends the loop without going through the closing of the window, unlike the close
  // box in the next test.
  EXPECT_FALSE(toolkit.windowClosed());
  EXPECT_TRUE(toolkit.errorBoxes().empty());
  // The loop has ended: running it again returns at once with the same code.
  EXPECT_EQ(form.run(), 3);
}

TEST_F(ApplicationTest, RunShowsTheFormAndReturnsWhatEndedTheLoop) {
  struct Case {
    const char* why;
    void (*session)(kel::ui::headless::HeadlessToolkit&);
    int exitCode;
    bool closed;
  } const cases[] = {
      {"close box", [](kel::ui::headless::HeadlessToolkit& t) { t.closeWindow(); }, 0, true},
      {"terminate", [](kel::ui::headless::HeadlessToolkit& t) { t.click("Quit"); }, 3, false},
      {"error, then close",
       [](kel::ui::headless::HeadlessToolkit& t) {
         // The error from Fail is shown and the loop goes on, so Go is still clicked and the
         // closing ends the run with 0, not with an error code.
         t.click("Fail");
         t.click("Go");
         t.closeWindow();
       },
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case needs a toolkit and an application of its own, because a loop that has ended does
    // not start again.
    kel::ui::headless::HeadlessToolkit own;
    kel::ui::Application app(own, "Kelmora");
    kel::test::ViewControlClass view;
    kel::test::TestForm form(app, view.registry, kel::test::kTestDefinition);
    // Starts as false, so a session that is not run at all fails the test as well.
    bool shownInLoop = false;
    own.setSession([&](kel::ui::headless::HeadlessToolkit& t) {
      shownInLoop = t.window().shown();
      c.session(t);
    });
    EXPECT_EQ(form.run(), c.exitCode);
    EXPECT_TRUE(shownInLoop);
    EXPECT_EQ(own.windowClosed(), c.closed);
  }
}

}  // namespace
