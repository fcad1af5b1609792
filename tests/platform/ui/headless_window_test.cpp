#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/test_form.h"

namespace {

using std::chrono::milliseconds;

class HeadlessWindowTest : public testing::Test {
 protected:
  HeadlessWindowTest() { form.show(); }

  int ticks() const {
    return static_cast<int>(std::count(form.log.begin(), form.log.end(), "tick"));
  }
  int msSinceStart() const {
    return static_cast<int>(
        std::chrono::duration_cast<milliseconds>(toolkit.now() - start).count());
  }

  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::headless::HeadlessToolkit::Clock::time_point start = toolkit.now();
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  kel::ui::Timer& tick = form.component<kel::ui::Timer>("Tick");  // 50 ms, off
  kel::test::ViewControl& control = *view.control;
};

TEST_F(HeadlessWindowTest, ATimerTicksEveryIntervalAfterItIsEnabledAndNotBefore) {
  toolkit.advance(milliseconds(500));
  EXPECT_EQ(ticks(), 0);
  tick.setEnabled(true);
  toolkit.advance(milliseconds(49));
  EXPECT_EQ(ticks(), 0);
  toolkit.advance(milliseconds(1));
  EXPECT_EQ(ticks(), 1);
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(ticks(), 5);
  tick.setEnabled(false);
  toolkit.advance(milliseconds(1000));
  EXPECT_EQ(ticks(), 5);
}

TEST_F(HeadlessWindowTest, EnablingARunningTimerKeepsItsRhythm) {
  tick.setEnabled(true);
  toolkit.advance(milliseconds(30));
  tick.setEnabled(true);
  EXPECT_EQ(toolkit.timer("Tick").nextTick(), start + milliseconds(50));
  // A new interval starts afresh from now.
  tick.setInterval(milliseconds(100));
  EXPECT_EQ(toolkit.timer("Tick").nextTick(), start + milliseconds(130));
}

TEST_F(HeadlessWindowTest, AFailingTickIsReportedAndTheTimerGoesOn) {
  form.failTicks = 2;
  tick.setEnabled(true);
  toolkit.advance(milliseconds(150));
  EXPECT_EQ(ticks(), 3);
  ASSERT_EQ(toolkit.errorBoxes().size(), 2u);
  EXPECT_EQ(toolkit.errorBoxes()[1].text, "The brick does not answer.");
  EXPECT_TRUE(tick.enabled());
}

TEST_F(HeadlessWindowTest, TheSiteGivesTheControlItsClockAndWakesItFromTheLoop) {
  ASSERT_NE(control.site(), nullptr);
  EXPECT_EQ(control.site()->now(), toolkit.now());
  toolkit.advance(milliseconds(20));
  EXPECT_EQ(control.site()->now(), start + milliseconds(20));

  control.site()->wakeAt(start + milliseconds(100));
  control.site()->wakeAt(start + milliseconds(70));  // replaces the first
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(control.wakes, std::vector{start + milliseconds(70)});

  control.site()->wakeAt(start);  // in the past: not inside the call, at the next chance
  EXPECT_EQ(control.wakes.size(), 1u);
  toolkit.advance(milliseconds(0));
  EXPECT_EQ(control.wakes.back(), start + milliseconds(220));
}

TEST_F(HeadlessWindowTest, TheSitePassesPaintMouseAndRequestsThrough) {
  auto& site = toolkit.site("Site");
  struct NullPainter final : kel::ui::Painter {
    void fillRect(kel::ui::Rect area, kel::ui::Color) override { filled = area; }
    void frameRect(kel::ui::Rect, kel::ui::Color) override {}
    void line(kel::ui::Point, kel::ui::Point, kel::ui::Color) override {}
    void text(kel::ui::Rect, std::string_view, kel::ui::Color, int, kel::ui::TextAlign) override {}
    kel::ui::Rect filled;
  } painter;
  site.paint(painter);
  EXPECT_EQ(painter.filled, (kel::ui::Rect{0, 0, 73, 65}));

  site.press({5, 6}, kel::ui::MouseButton::left);
  site.release({7, 8}, kel::ui::MouseButton::right);
  ASSERT_EQ(control.events.size(), 2u);
  EXPECT_EQ(control.events[0].what, "press");
  EXPECT_EQ(control.events[0].at, (kel::ui::Point{5, 6}));
  EXPECT_EQ(control.events[1].button, kel::ui::MouseButton::right);

  control.site()->invalidate();
  control.site()->invalidate();
  control.site()->descriptionChanged();
  EXPECT_EQ(site.invalidations(), 2);
  EXPECT_EQ(site.descriptionChanges(), 1);
  EXPECT_EQ(site.host().accessibleDescription(), "Brick idle");
}

TEST_F(HeadlessWindowTest, ClicksOnlyReachPushButtonsOfAShownWindow) {
  EXPECT_THROW(toolkit.click("Caption"), std::logic_error);
  EXPECT_THROW(toolkit.click("Nothing"), std::logic_error);
  toolkit.click("Go");
  EXPECT_EQ(form.log, std::vector<std::string>{"click"});
  toolkit.closeWindow();
  EXPECT_THROW(toolkit.click("Go"), std::logic_error);
  EXPECT_EQ(form.log, std::vector<std::string>{"click"});
}

TEST_F(HeadlessWindowTest, OnlyTheMainWindowsCloseBoxEndsTheLoop) {
  kel::test::TestForm other{application, view.registry, kel::test::kTestDefinition};
  toolkit.setSession([&](kel::ui::headless::HeadlessToolkit& t) {
    t.closeWindow();  // `form`, shown first, is not the main window
    EXPECT_FALSE(t.exitCode());
    t.click("Go");  // on `other` now, and the loop still delivers it
    EXPECT_EQ(other.log, std::vector<std::string>{"click"});
    t.closeWindow();
  });
  EXPECT_EQ(application.run(other), 0);
  EXPECT_TRUE(form.log.empty());
}

TEST_F(HeadlessWindowTest, ALabelResizesToEachNewText) {
  auto& label = form.component<kel::ui::Label>("Caption");
  struct Case {
    const char* text;
    int width;
  } const cases[] = {{"0", 7}, {"-1", 14}, {"32767", 35}, {"", 0}, {"\xC3\xA4", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label.setText(c.text);
    EXPECT_EQ(label.bounds(), (kel::ui::Rect{10, 12, c.width, 16}));
  }
}

}  // namespace
