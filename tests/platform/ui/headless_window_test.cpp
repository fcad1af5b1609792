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

  auto& site = toolkit.site("Site");
  EXPECT_FALSE(site.nextWake());
  control.site()->wakeAt(start + milliseconds(100));
  control.site()->wakeAt(start + milliseconds(70));  // replaces the first
  EXPECT_EQ(site.nextWake(), start + milliseconds(70));
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(control.wakes, std::vector{start + milliseconds(70)});
  EXPECT_FALSE(site.nextWake()) << "a wake-up goes off once";

  control.site()->wakeAt(start);  // in the past: not inside the call, at the next chance
  EXPECT_EQ(control.wakes.size(), 1u);
  toolkit.advance(milliseconds(0));
  EXPECT_EQ(control.wakes.back(), start + milliseconds(220));
}

TEST_F(HeadlessWindowTest, TheSitePassesPaintMouseAndRequestsThrough) {
  auto& site = toolkit.site("Site");
  struct NullPainter final : kel::view::Painter {
    void fillRect(kel::view::Rect area, kel::view::Color) override { filled = area; }
    void frameRect(kel::view::Rect, kel::view::Color) override {}
    void line(kel::view::Point, kel::view::Point, kel::view::Color) override {}
    void text(kel::view::Rect, std::string_view, kel::view::Color, int,
              kel::view::TextAlign) override {}
    kel::view::Rect filled;
  } painter;
  site.paint(painter);
  EXPECT_EQ(painter.filled, (kel::view::Rect{0, 0, 73, 65}));

  site.press({5, 6}, kel::view::MouseButton::left);
  site.release({7, 8}, kel::view::MouseButton::right);
  ASSERT_EQ(control.events.size(), 2u);
  EXPECT_EQ(control.events[0].what, "press");
  EXPECT_EQ(control.events[0].at, (kel::view::Point{5, 6}));
  EXPECT_EQ(control.events[1].button, kel::view::MouseButton::right);
  site.open();
  EXPECT_EQ(control.opens, 1);

  control.site()->invalidate();
  control.site()->invalidate();
  control.site()->descriptionChanged();
  EXPECT_EQ(site.invalidations(), 2);
  EXPECT_EQ(site.descriptionChanges(), 1);
  EXPECT_EQ(site.host().accessibleDescription(), "Brick idle");
}

// A site paints on every repaint: a paint that keeps failing must not open a box each time.
TEST_F(HeadlessWindowTest, ASiteFailureIsReportedOnceNotOnEveryRepaint) {
  auto& site = toolkit.site("Site");
  struct NullPainter final : kel::view::Painter {
    void fillRect(kel::view::Rect, kel::view::Color) override {}
    void frameRect(kel::view::Rect, kel::view::Color) override {}
    void line(kel::view::Point, kel::view::Point, kel::view::Color) override {}
    void text(kel::view::Rect, std::string_view, kel::view::Color, int,
              kel::view::TextAlign) override {}
  } painter;
  control.paintFailure = "The face cannot be drawn.";
  for (int repaint = 0; repaint < 5; ++repaint) site.paint(painter);
  ASSERT_EQ(toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(toolkit.errorBoxes()[0].text, "The face cannot be drawn.");

  // Another failure is news and is reported, once as well.
  control.paintFailure = "The face lost its colours.";
  site.paint(painter);
  site.paint(painter);
  ASSERT_EQ(toolkit.errorBoxes().size(), 2u);
  EXPECT_EQ(toolkit.errorBoxes()[1].text, "The face lost its colours.");

  // A handler is no site work: each of its failures is reported, the same text or not.
  form.failTicks = 2;
  tick.setEnabled(true);
  toolkit.advance(milliseconds(100));
  EXPECT_EQ(toolkit.errorBoxes().size(), 4u);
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
  EXPECT_EQ(other.run(), 0);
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
    EXPECT_EQ(label.bounds(), (kel::view::Rect{10, 12, c.width, 16}));
  }
}

}  // namespace
