#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/component_classes.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/peer_classes.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_list.h"
#include "platform/ui/timer.h"
#include "platform/ui/toggle.h"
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

// The components a second window such as a panel needs, as a person uses them without a screen.
struct PartsWindow {
  PartsWindow() {
    form.component<kel::ui::Canvas>("Picture").setOnKey(
        [this](kel::ui::CanvasKey key) { keys.push_back(key); });
    form.show();
  }
  std::size_t events() const { return form.log.size() + keys.size(); }

  // clang-format off
  static constexpr std::array<kel::test::TestForm::Row, 6> kRows{{
    // name       kind                          bounds             caption  font                 tab event                      handler
    {"Level",   kel::ui::ComponentKind::slider,     {1, 2, 100, 20},   "",      kel::test::kTestFont, 0, kel::ui::EventKind::change, &kel::test::TestForm::Clicked},
    {"Held",    kel::ui::ComponentKind::toggle,     {1, 30, 60, 20},   "held",  kel::test::kTestFont, 1, kel::ui::EventKind::change, &kel::test::TestForm::Clicked},
    {"Press",   kel::ui::ComponentKind::holdButton, {1, 60, 60, 20},   "Press", kel::test::kTestFont, 2, kel::ui::EventKind::change, &kel::test::TestForm::Clicked},
    {"Picture", kel::ui::ComponentKind::canvas,     {1, 90, 50, 40},   "",      kel::test::kTestFont, 3},
    {"Lines",   kel::ui::ComponentKind::textList,   {1, 140, 80, 60},  "",      kel::test::kTestFont, 4},
    {"Note",    kel::ui::ComponentKind::label,      {1, 210, 80, 16},  "",      kel::test::kTestFont},
  }};
  // clang-format on
  static constexpr kel::test::TestForm::Definition kDefinition{
      "Parts", {0, 0, 200, 240}, "Parts", kel::test::kTestFont, nullptr, kRows};

  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry noControls;
  kel::test::TestForm form{application, noControls, kDefinition};
  std::vector<kel::ui::CanvasKey> keys;
};

TEST(HeadlessParts, APersonsInputReachesEachComponentAsItsEvent) {
  using Toolkit = kel::ui::headless::HeadlessToolkit;
  struct Case {
    const char* why;
    void (*act)(Toolkit&);
    std::size_t events;
    bool (*shows)(const kel::test::TestForm&);
  } const cases[] = {
      {"a slider moved", [](Toolkit& t) { t.slide("Level", 40); }, 1,
       [](const kel::test::TestForm& f) {
         return f.component<kel::ui::Slider>("Level").value() == 40;
       }},
      {"a slider moved past its end stays in its range", [](Toolkit& t) { t.slide("Level", 1000); },
       1,
       [](const kel::test::TestForm& f) {
         return f.component<kel::ui::Slider>("Level").value() == 100;
       }},
      {"a toggle toggled twice",
       [](Toolkit& t) {
         t.toggle("Held");
         t.toggle("Held");
       },
       2,
       [](const kel::test::TestForm& f) {
         return !f.component<kel::ui::Toggle>("Held").checked();
       }},
      {"a hold button held down", [](Toolkit& t) { t.holdDown("Press"); }, 1,
       [](const kel::test::TestForm& f) {
         return f.component<kel::ui::HoldButton>("Press").held();
       }},
      {"a hold button held and let go",
       [](Toolkit& t) {
         t.holdDown("Press");
         t.letGo("Press");
       },
       2,
       [](const kel::test::TestForm& f) {
         return !f.component<kel::ui::HoldButton>("Press").held();
       }},
      {"a hold button let go that was not down", [](Toolkit& t) { t.letGo("Press"); }, 0,
       [](const kel::test::TestForm& f) {
         return !f.component<kel::ui::HoldButton>("Press").held();
       }},
      {"keys on a canvas",
       [](Toolkit& t) {
         t.key("Picture", kel::ui::CanvasKey::left);
         t.key("Picture", kel::ui::CanvasKey::end);
       },
       2, [](const kel::test::TestForm&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PartsWindow fresh;
    c.act(fresh.toolkit);
    EXPECT_EQ(fresh.events(), c.events);
    EXPECT_TRUE(c.shows(fresh.form));
  }
  PartsWindow window;
  window.toolkit.key("Picture", kel::ui::CanvasKey::pageUp);
  EXPECT_EQ(window.keys, std::vector{kel::ui::CanvasKey::pageUp});
}

TEST(HeadlessParts, DisabledMissingOrOtherComponentsTakeNoInput) {
  PartsWindow window;
  auto& form = window.form;
  auto& toolkit = window.toolkit;
  form.component<kel::ui::Slider>("Level").setEnabled(false);
  form.component<kel::ui::Toggle>("Held").setEnabled(false);
  form.component<kel::ui::HoldButton>("Press").setEnabled(false);
  form.component<kel::ui::Canvas>("Picture").setEnabled(false);
  EXPECT_THROW(toolkit.slide("Level", 5), std::logic_error);
  EXPECT_THROW(toolkit.toggle("Held"), std::logic_error);
  EXPECT_THROW(toolkit.holdDown("Press"), std::logic_error);
  EXPECT_THROW(toolkit.key("Picture", kel::ui::CanvasKey::left), std::logic_error);
  EXPECT_THROW(toolkit.slide("Held", 5), std::logic_error) << "a toggle is no slider";
  EXPECT_THROW(toolkit.toggle("Nothing"), std::logic_error);
  EXPECT_EQ(window.events(), 0u);
  EXPECT_EQ(form.component<kel::ui::Slider>("Level").value(), 0);
  toolkit.closeWindow();
  form.component<kel::ui::Slider>("Level").setEnabled(true);
  EXPECT_THROW(toolkit.slide("Level", 5), std::logic_error) << "no window is shown";
}

TEST(HeadlessParts, EachPartCountsHowOftenItsComponentAskedToBeShownAgain) {
  PartsWindow window;
  auto& form = window.form;
  auto& toolkit = window.toolkit;
  auto& picture = form.component<kel::ui::Canvas>("Picture");
  auto& lines = form.component<kel::ui::TextList>("Lines");
  const int paints = toolkit.changes("Picture");
  picture.refresh();
  picture.refresh();
  EXPECT_EQ(toolkit.changes("Picture"), paints + 2);
  const int shown = toolkit.changes("Lines");
  lines.setLines({"a", "b"});
  lines.setLines({"a", "b"});  // the same lines again are nothing new
  EXPECT_EQ(toolkit.changes("Lines"), shown + 1);
  form.component<kel::ui::Label>("Note").setText("12");
  EXPECT_GT(toolkit.changes("Note"), 0);
  EXPECT_THROW((void)toolkit.changes("Nothing"), std::logic_error);
}

TEST(HeadlessParts, ACanvasSaysItsWordsOnlyWhenAReaderAsks) {
  PartsWindow window;
  auto& picture = window.form.component<kel::ui::Canvas>("Picture");
  int made = 0;
  picture.setDescribe([&made] { return "picture " + std::to_string(++made); });
  for (int i = 0; i < 3; ++i) picture.refresh();
  EXPECT_EQ(made, 0) << "repaints make no words";
  EXPECT_EQ(window.toolkit.window().description("Picture"), "picture 1");
  EXPECT_EQ(window.toolkit.window().description("Picture"), "picture 2") << "made anew each time";
  picture.setDescribe([]() -> std::string { throw std::runtime_error("no words"); });
  EXPECT_EQ(window.toolkit.window().description("Picture"), "")
      << "a failure to make them is reported, not thrown at the reader";
  EXPECT_EQ(window.toolkit.openErrorBoxes(), 1u);
  EXPECT_THROW((void)window.toolkit.window().description("Lines"), std::logic_error)
      << "a list is no canvas";
}

TEST(HeadlessPeerClasses, EveryKindOfComponentHasAHeadlessPart) {
  for (const kel::ui::ComponentClass& kind : kel::ui::kComponentClasses) {
    SCOPED_TRACE(std::string(kind.name));
    const auto peers = kel::ui::headless::headlessPeerClasses();
    EXPECT_EQ(std::count_if(peers.begin(), peers.end(),
                            [&](const auto& peer) { return peer.kind == kind.kind; }),
              1);
  }
}

TEST(PeerClasses, AKindTheToolkitHasNoPartForStopsTheWindow) {
  struct Context {};
  kel::ui::Slider slider("Level");
  Context context;
  try {
    kel::ui::makePeer(std::span<const kel::ui::PeerClass<Context>>(), slider, context);
    FAIL() << "a part was made";
  } catch (const kel::Error& e) {
    EXPECT_STREQ(e.what(),
                 "This window layer cannot show Level: it knows no native part for its kind.");
  }
}

}  // namespace
