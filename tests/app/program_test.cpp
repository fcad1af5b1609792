#include "app/program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "brick_interface/identity.h"
#include "platform/com/result.h"
#include "platform/error/error.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"

namespace kel::app {
namespace {

using kel::ui::headless::HeadlessToolkit;

TEST(Program, RunsUntilExitOrTheCloseBox) {
  struct Case {
    const char* why;
    void (*session)(HeadlessToolkit&);
    // The two ways out differ at the brick: Exit sends one call, 85, and the close box sends none.
    std::vector<kel::com::DispId> calls;
  } const cases[] = {
      {"Exit", [](HeadlessToolkit& t) { t.click("Button5"); }, {85}},
      {"close box", [](HeadlessToolkit& t) { t.closeWindow(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    HeadlessToolkit toolkit;
    kel::test::FakeBrick brick;
    bool timerOffWhenShown = false;
    toolkit.setSession([&](HeadlessToolkit& t) {
      // An empty nextTick means that no tick is scheduled. It is read before the session acts, so
      // it shows the state the window starts in.
      timerOffWhenShown = !t.timer("Timer1").nextTick();
      c.session(t);
    });
    std::ostringstream errors;
    // The session runs inside this call. The toolkit, the brick and the stream belong to the test
    // and outlive it, so they can be checked afterwards.
    EXPECT_EQ(runProgram(toolkit, brick.registry, errors), 0);
    EXPECT_TRUE(timerOffWhenShown);
    EXPECT_EQ(brick->dispids(), c.calls);
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(toolkit.fatalErrors().empty());
  }
}

TEST(Program, AWindowThatCannotBeMadeIsReportedAndEndsWithAFailure) {
  struct Case {
    const char* why;
    void (*spoil)(kel::test::FakeBrick&);
    std::string reason;
  } const cases[] = {
      {"no control under the class id",
       [](kel::test::FakeBrick& b) { b.registry.remove(brick_interface::kSpiritClsid); },
       kel::com::systemMessage(kel::com::hr::classNotRegistered).english()},
      {"the control refuses its state",
       [](kel::test::FakeBrick& b) {
         b->refuseState =
             kel::com::ExcepInfo{0, "The state block is damaged.", "Fake control", {}, 0};
       },
       "The state block is damaged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    HeadlessToolkit toolkit;
    kel::test::FakeBrick brick;
    c.spoil(brick);
    bool ran = false;
    toolkit.setSession([&](HeadlessToolkit&) { ran = true; });
    std::ostringstream errors;
    EXPECT_EQ(runProgram(toolkit, brick.registry, errors), 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors.str(), "Kelmora: the window could not be created: " + c.reason + "\n");
    EXPECT_EQ(toolkit.fatalErrors(),
              (std::vector<kel::ui::headless::ErrorBox>{{"Kelmora", c.reason}}));
  }
}

// The headless toolkit, except that the native window cannot be built: as a toolkit whose system
// refuses a window.
class NoWindowToolkit final : public kel::ui::Toolkit {
 public:
  std::unique_ptr<kel::ui::WindowPeer> realise(kel::ui::Form&, kel::ui::EventDispatcher&) override {
    // Creating the form succeeds with this toolkit and only showing it fails, so the message
    // expected below says "shown" and not "created".
    throw kel::Error("The window Form1 could not be made.");
  }
  int run(kel::ui::WindowPeer& window) override { return inner.run(window); }
  void quit(int exitCode) override { inner.quit(exitCode); }
  void showError(kel::ui::ErrorBoxId id, kel::ui::WindowPeer* window, int slot,
                 std::string_view title, std::string_view text) override {
    inner.showError(id, window, slot, title, text);
  }
  void setErrorText(kel::ui::ErrorBoxId id, std::string_view text) override {
    inner.setErrorText(id, text);
  }
  void setErrorBoxListener(kel::ui::ErrorBoxListener* listener) noexcept override {
    inner.setErrorBoxListener(listener);
  }
  void showFatalError(std::string_view title, std::string_view text) override {
    inner.showFatalError(title, text);
  }
  kel::view::Size measureText(const kel::ui::Font& font, std::string_view utf8) const override {
    return inner.measureText(font, utf8);
  }
  // Does the work of every call except realise. It is public so that the test can read back the
  // fatal errors that were forwarded to it.
  HeadlessToolkit inner;
};

TEST(Program, ANativeWindowThatCannotBeShownIsReportedAndEndsWithAFailure) {
  NoWindowToolkit toolkit;
  kel::test::FakeBrick brick;
  std::ostringstream errors;
  EXPECT_EQ(runProgram(toolkit, brick.registry, errors), 1);
  EXPECT_EQ(errors.str(),
            "Kelmora: the window could not be shown: The window Form1 could not be made.\n");
  EXPECT_EQ(toolkit.inner.fatalErrors(), (std::vector<kel::ui::headless::ErrorBox>{
                                             {"Kelmora", "The window Form1 could not be made."}}));
  // The failure comes before anything is sent to the brick, and the way out sends no closing call
  // either.
  EXPECT_TRUE(brick->dispids().empty());
}

}  // namespace
}  // namespace kel::app
