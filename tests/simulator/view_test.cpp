// The control's face: the picture, what a person does to it, its description, and how it keeps
// time with a site.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/language.h"
#include "platform/view/view_object.h"
#include "simulator/description.h"
#include "simulator/panel_access.h"
#include "simulator/picture.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// Adds the view interface to the loaded control, so that a test can paint into a recorder, find a
// part by the text painted on it, click there and then check the outcome through dispatch or
// brick(). The view is queried once: a test that calls create() again must query it anew, or it
// goes on looking at the earlier object.
class ViewFixture : public ControlFixture {
 protected:
  ViewFixture() { EXPECT_EQ(object.query(view), com::hr::ok); }

  RecordingPainter paint(view::Size size = kPictureSize) {
    RecordingPainter painter;
    view->paint(painter, size);
    return painter;
  }
  // The centre of where `text` was painted.
  static view::Point centreOf(const RecordingPainter& painter, const std::string& text) {
    // The whole text must match, so "1" does not find "1023". RecordingPainter adds to texts and
    // textAreas in the same call, which is why one index serves both.
    const auto found = std::find(painter.texts.begin(), painter.texts.end(), text);
    EXPECT_NE(found, painter.texts.end()) << "no text " << text;
    // EXPECT_NE records the failure but does not stop the function, so this return keeps the index
    // below from running past the end of textAreas.
    if (found == painter.texts.end()) return {};
    return painter.textAreas[static_cast<std::size_t>(found - painter.texts.begin())].centre();
  }
  // The colour of the last fill under `at` (what a person sees there).
  static view::Color colourAt(const RecordingPainter& painter, view::Point at) {
    view::Color colour{};
    // Fills are kept in painting order and a later one covers an earlier one, so the search goes
    // on to the end instead of stopping at the first hit.
    for (const auto& fill : painter.fills) {
      if (fill.area.contains(at)) colour = fill.color;
    }
    return colour;
  }
  void click(view::Point at) {
    view->mousePress(at, view::MouseButton::left);
    view->mouseRelease(at, view::MouseButton::left);
  }

  com::ComPtr<view::ViewObject> view;
};

TEST_F(ViewFixture, ThePictureShowsPowerProgramTasksOutputsAndInputs) {
  RecordingPainter idle = paint();
  for (const char* text : {"ON", "P0", "A", "B", "C", "1", "2", "3"}) {
    EXPECT_NE(std::ranges::count(idle.texts, std::string(text)), 0) << text;
  }
  EXPECT_EQ(std::ranges::count(idle.texts, std::string(">")), 3) << "all forward";
  EXPECT_EQ(std::ranges::count(idle.texts, std::string("1023")), 3) << "three open inputs";

  // SwitchOn and Delay stand inside the task block, so they are only recorded there; output A
  // comes on because RunTask carries them out. The delay keeps the task running while the picture
  // is taken.
  send({{op::OpenLink, {}},
        {op::SelectProgram, {I2(3)}},
        {op::SetupSensor, {I2(1), I2(3)}},
        {op::SetDirectionB, {Str("2")}},
        {op::OpenTaskBlock, {I2(0)}},
        {op::SwitchOn, {Str("0")}},
        {op::Delay, {I2(2), I2(100)}},
        {op::CloseTaskBlock, {}},
        {op::RunTask, {I2(0)}}});
  RecordingPainter busy = paint();
  EXPECT_NE(std::ranges::count(busy.texts, std::string("P3 RUN")), 0);
  EXPECT_NE(std::ranges::count(busy.texts, std::string("40")), 0) << "the light input";
  EXPECT_EQ(std::ranges::count(busy.texts, std::string("<")), 1) << "C reversed";
  // Colours are compared with each other, not with fixed values, so the palette can change without
  // breaking the test. B was never switched on and gives the "off" colour for C, and for A once
  // the power is gone.
  const view::Color on = colourAt(busy, centreOf(busy, "A"));
  const view::Color off = colourAt(busy, centreOf(busy, "B"));
  EXPECT_NE(on, off) << "a running output is lit";
  EXPECT_EQ(colourAt(busy, centreOf(busy, "C")), off);

  brick().switchPower(false);
  RecordingPainter dark = paint();
  EXPECT_NE(std::ranges::count(dark.texts, std::string("OFF")), 0);
  EXPECT_EQ(std::ranges::count(dark.texts, std::string("P3 RUN")), 0);
  EXPECT_EQ(colourAt(dark, centreOf(dark, "A")), off);
}

TEST_F(ViewFixture, EverythingPaintedStaysInsideTheSite) {
  for (const view::Size size : {kPictureSize, view::Size{146, 130}, view::Size{40, 30}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    RecordingPainter painter = paint(size);
    std::vector<view::Rect> areas = painter.frames;
    areas.insert(areas.end(), painter.textAreas.begin(), painter.textAreas.end());
    for (const auto& fill : painter.fills) areas.push_back(fill.area);
    // Frames, text areas and fills all go through the same check. A right or bottom edge equal to
    // the size still counts as inside.
    for (const view::Rect& r : areas) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.right(), size.width);
      EXPECT_LE(r.bottom(), size.height);
    }
  }
}

TEST_F(ViewFixture, APersonPressesTouchSensorsAndTurnsLightLevels) {
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(0), I2(1)});
  ok(op::SetupSensor, {I2(2), I2(3)});
  RecordingPainter painter = paint();
  const view::Point input1 = centreOf(painter, "1");
  const view::Rect light = painter.textAreas[static_cast<std::size_t>(
      std::ranges::find(painter.texts, std::string("3")) - painter.texts.begin())];

  view->mousePress(input1, view::MouseButton::left);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(1)) << "held down";
  view->mouseRelease({0, 0}, view::MouseButton::left);  // wherever the mouse went meanwhile
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(0));

  click({light.left + 2, light.top + 1});  // upper half: brighter
  click({light.left + 2, light.top + 1});
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(2)}), I2(60));
  for (int i = 0; i < 8; ++i) click({light.left + 2, light.top + light.height + 6});  // lower half
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(2)}), I2(0)) << "no darker than dark";

  view->mousePress(input1, view::MouseButton::right);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(0)) << "only the left button presses";
  view->mouseRelease(input1, view::MouseButton::right);

  // Input 2 is set up as none, as a pupil who forgot "input 2 is touch" leaves it: a touch
  // sensor there still closes its contact, and the raw reading shows it.
  const view::Point input2 = centreOf(painter, "2");
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(1023));
  view->mousePress(input2, view::MouseButton::left);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(0)) << "held down, raw";
  view->mouseRelease(input2, view::MouseButton::left);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(1023)) << "released";
}

TEST_F(ViewFixture, ThePowerSwitchTurnsTheBrickOffAndOn) {
  ok(op::OpenLink);
  // The switch is looked up in a fresh painting for each click, because its label changes from
  // "ON" to "OFF" with the power.
  click(centreOf(paint(), "ON"));
  EXPECT_FALSE(brick().powered());
  EXPECT_EQ(refused(op::SwitchOn, {Str("0")}), "The brick does not answer.");
  click(centreOf(paint(), "OFF"));
  EXPECT_TRUE(brick().powered());
  // No second OpenLink is sent: the link opened at the start must still answer after the power has
  // been off and on.
  EXPECT_EQ(ok(op::ProbeLinkA), com::Variant::boolean(true));
}

// Takes the place of whatever opens the panel and only counts the requests, so no panel is needed
// to see whether a double-click asked for one.
class CountingOpener final : public PanelOpener {
 public:
  void openPanel(BrickRuntime&) override { ++opened; }
  int opened = 0;
};

// A double-click is a click and a second press in its place: where a click acts it acts twice,
// and only the parts that do nothing on a click open the panel, without pressing anything.
TEST_F(ViewFixture, ADoubleClickActsTwiceWhereAClickActsAndOpensThePanelOnlyElsewhere) {
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(0), I2(1)});  // input 1 touch
  ok(op::SetupSensor, {I2(2), I2(3)});  // input 3 light, at 40 %
  // One painting serves all cases, because each of them leaves the power on and so the "ON" label
  // where it was found.
  const RecordingPainter painter = paint();
  const auto area = [&](const std::string& text) {
    return painter.textAreas[static_cast<std::size_t>(std::ranges::find(painter.texts, text) -
                                                      painter.texts.begin())];
  };
  const view::Rect light = area("3");
  struct Case {
    const char* part;
    view::Point at;
    bool powered;         // afterwards
    std::int16_t input3;  // afterwards
    int opened;
  } cases[] = {
      {"power switch: off and on again", centreOf(painter, "ON"), true, 40, 0},
      {"light input, upper half: two steps up", {light.left + 2, light.top + 1}, true, 60, 0},
      {"light input, lower half: two steps down",
       {light.left + 2, light.top + light.height + 6},
       true,
       20,
       0},
      {"output A", centreOf(painter, "A"), true, 40, 1},
      {"the display", centreOf(painter, "P0"), true, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Only the light level needs resetting. Without this the case of two steps down would start
    // from the 60 left by the one before it and end at 40, not 20.
    brick().setLightLevel(2, 40);  // back where each case starts
    CountingOpener opener;
    com::ComPtr<PanelAccess> panel;
    ASSERT_EQ(object.query(panel), com::hr::ok);
    panel->setPanelOpener(&opener);
    // The order of a real double-click: press, release, then the double-click message instead of a
    // second press, then the last release. On the upper half of the light input this goes 40, 50,
    // 60.
    view->mousePress(c.at, view::MouseButton::left);
    view->mouseRelease(c.at, view::MouseButton::left);
    view->mouseDoubleClick(c.at, view::MouseButton::left);
    view->mouseRelease(c.at, view::MouseButton::left);
    // The opener lives for one round of the loop, so the control must let go of the pointer before
    // the round ends.
    panel->setPanelOpener(nullptr);
    EXPECT_EQ(brick().powered(), c.powered);
    EXPECT_EQ(brick().inputValue(2), c.input3);
    EXPECT_EQ(brick().inputValue(0), 0) << "no touch input stays pressed";
    // For output A and the display the count is 1, not 2: the first click opens nothing, only the
    // double-click does.
    EXPECT_EQ(opener.opened, c.opened);
  }

  // The touch input is held down by the second press as by the first.
  const view::Point touch = centreOf(painter, "1");
  view->mousePress(touch, view::MouseButton::left);
  view->mouseRelease(touch, view::MouseButton::left);
  view->mouseDoubleClick(touch, view::MouseButton::left);
  EXPECT_EQ(brick().inputValue(0), 1) << "held by the second press";
  view->mouseRelease(touch, view::MouseButton::left);
  EXPECT_EQ(brick().inputValue(0), 0);
}

TEST_F(ViewFixture, TheDescriptionSaysTheStateInAFixedOrder) {
  EXPECT_EQ(view->accessibleDescription(),
            "Brick on, link closed, program 0, no task running, output A off forward, "
            "output B off forward, output C off forward, input 1 reads 1023, input 2 reads 1023, "
            "input 3 reads 1023");
  send({{op::OpenLink, {}},
        {op::SelectProgram, {I2(3)}},
        {op::SetupSensor, {I2(0), I2(1)}},
        {op::SetupSensor, {I2(1), I2(3)}},
        {op::SetDirectionB, {Str("2")}},
        {op::SwitchOn, {Str("12")}}});
  for (const int t : {0, 1, 3}) {
    send({{op::OpenTaskBlock, {I2(static_cast<std::int16_t>(t))}},
          {op::OpenWhileBlock, {I2(2), I2(0), I2(2), I2(2), I2(0)}},
          {op::Delay, {I2(2), I2(1)}},
          {op::CloseWhileBlock, {}},
          {op::CloseTaskBlock, {}},
          {op::RunTask, {I2(static_cast<std::int16_t>(t))}}});
  }
  brick().pressTouch(0, true);
  EXPECT_EQ(view->accessibleDescription(),
            "Brick on, link open, program 3, tasks 0, 1 and 3 running, output A off forward, "
            "output B on forward, output C on reverse, input 1 reads 1, input 2 reads 40, "
            "input 3 reads 1023");
  PictureState one = pictureOf(brick());
  one.runningTasks = 1u << 9;
  one.powered = false;
  EXPECT_EQ(describe(one).substr(0, 46), "Brick off, link open, program 3, task 9 runnin");
  const text::LanguageScope german("de");
  EXPECT_EQ(view->accessibleDescription(),
            "Baustein an, Verbindung offen, Programm 3, Tasks 0, 1 und 3 laufen, Ausgang A aus "
            "vorwärts, Ausgang B an vorwärts, Ausgang C an rückwärts, Eingang 1 liefert 1, "
            "Eingang 2 liefert 40, Eingang 3 liefert 1023");
  EXPECT_EQ(describe(one).substr(0, 49), "Baustein aus, Verbindung offen, Programm 3, Task ");
}

// Attaches the view to a site whose clock moves only when the test moves it. Times in these tests
// are counted from the moment of attaching, which is also where a fresh brick's own time starts,
// so siteTime() and brick().now() can be compared directly.
class SiteFixture : public ViewFixture {
 protected:
  SiteFixture() { view->setSite(&site); }
  // Detaches while the site still exists: this body runs before the site member is destroyed,
  // whereas the view belongs to the base class and goes later.
  ~SiteFixture() override { view->setSite(nullptr); }

  VirtualTime siteTime() const {
    return std::chrono::duration_cast<VirtualTime>(site.time - attachedAt);
  }
  // Moves the site's clock and delivers the wake-up it was asked for, as a site's message loop
  // would.
  void passTo(VirtualTime at) {
    site.time = attachedAt + at;
    // Only the latest request counts, and it is not removed once delivered. A later passTo()
    // therefore wakes the view again even when nothing new is due.
    if (!site.wakeRequests.empty() && site.wakeRequests.back() <= site.time) view->wake();
  }

  FakeSite site;
  // Must stay declared after site, since members are initialised in that order and this one reads
  // site.time.
  view::SiteServices::Clock::time_point attachedAt = site.time;
};

TEST_F(SiteFixture, AttachingPaintsOnceAndAnIdleBrickAsksForNothing) {
  EXPECT_EQ(site.invalidations, 1);
  EXPECT_EQ(site.descriptionChanges, 1);
  EXPECT_TRUE(site.wakeRequests.empty());
  ok(op::OpenLink);  // the description says "link open" now
  EXPECT_EQ(site.invalidations, 2);
  ok(op::ProbeLinkA);
  ok(op::ReadValue, {I2(2), I2(1)});
  EXPECT_EQ(site.invalidations, 2) << "nothing changed, nothing to repaint";
  EXPECT_EQ(site.descriptionChanges, 2);
  EXPECT_TRUE(site.wakeRequests.empty());
}

TEST_F(SiteFixture, ARunningTaskAsksToBeWokenWhenItIsDueAndNoMore) {
  send({{op::OpenLink, {}},
        {op::OpenTaskBlock, {I2(0)}},
        {op::OpenRepeatBlock, {I2(2), I2(2)}},
        {op::SwitchOn, {Str("0")}},
        {op::Delay, {I2(2), I2(50)}},
        {op::SwitchOff, {Str("0")}},
        {op::Delay, {I2(2), I2(50)}},
        {op::CloseRepeatBlock, {}},
        {op::CloseTaskBlock, {}}});
  // Nothing wakes the brick during these 250 ms, so its clock lags behind until RunTask arrives.
  // Without the catch-up the first delay would be counted from 0 instead of 250.
  site.time += 250ms;  // the person takes a while to press "Start Task"
  ok(op::RunTask, {I2(0)});
  const VirtualTime start = brick().now();
  EXPECT_EQ(start, VirtualTime(250)) << "the call caught the brick up with the site first";
  ASSERT_EQ(site.wakeRequests.size(), 1u);
  EXPECT_EQ(site.wakeRequests.back(), attachedAt + start + 500ms);
  EXPECT_EQ(outputs(), "Fff");

  const int painted = site.invalidations;
  // One millisecond early no wake-up is delivered, so the output must still be on.
  passTo(start + 499ms);
  EXPECT_EQ(outputs(), "Fff");
  passTo(start + 500ms);
  EXPECT_EQ(outputs(), "fff");
  EXPECT_EQ(site.invalidations, painted + 1);
  EXPECT_EQ(site.wakeRequests.back(), attachedAt + start + 1000ms);
  // Two rounds with two delays of 500 ms each make 2000 ms, so the last of these wake-ups ends the
  // task.
  for (const auto at : {1000ms, 1500ms, 2000ms}) passTo(start + at);
  EXPECT_FALSE(brick().taskRunning(0));
  const std::size_t asked = site.wakeRequests.size();
  EXPECT_EQ(asked, 4u) << "at 500, 1000, 1500 and 2000 ms";
  // The old request for 2000 ms is still the latest one, so this does call wake(); the brick must
  // answer it without asking for another.
  passTo(start + 60s);
  EXPECT_EQ(site.wakeRequests.size(), asked) << "the task has ended: nothing more is due";
}

TEST_F(SiteFixture, ChangesMadeThroughBrickAccessReachTheSiteAndTheSinks) {
  const int painted = site.invalidations;
  brick().pressTouch(1, true);
  EXPECT_EQ(site.invalidations, painted + 1);
  // Using painted for both counters works because attaching raised each of them to 1.
  EXPECT_EQ(site.descriptionChanges, painted + 1);
  EXPECT_THAT(view->accessibleDescription(), ::testing::HasSubstr("input 2 reads 0"));
}

TEST_F(SiteFixture, ABusyTaskIsWokenAgainAtOnceUntilItHasCaughtUp) {
  send({{op::OpenLink, {}},
        {op::OpenTaskBlock, {I2(0)}},
        {op::OpenWhileBlock, {I2(2), I2(0), I2(2), I2(2), I2(0)}},
        {op::AddToVariable, {I2(0), I2(2), I2(1)}},
        {op::CloseWhileBlock, {}},
        {op::CloseTaskBlock, {}},
        {op::RunTask, {I2(0)}}});
  site.time += 10min;  // the program was busy elsewhere for a long time
  int wakes = 0;
  // The clock stands still while wake() is called directly, so only the brick moves. The limit of
  // 10,000 ends the loop if it never catches up.
  while (brick().now() < siteTime() && wakes < 10'000) {
    ASSERT_FALSE(site.wakeRequests.empty());
    EXPECT_LE(site.wakeRequests.back(), site.time) << "due at once";
    view->wake();
    ++wakes;
  }
  EXPECT_EQ(brick().now(), siteTime());
  EXPECT_GT(wakes, 1) << "one wake-up runs one budget, then gives the site its loop back";
}

TEST_F(SiteFixture, ABrickMovedToAnotherSiteKeepsItsTime) {
  brick().advanceBy(3s);
  view->setSite(nullptr);
  FakeSite other;
  // The hour is added before attaching and must not count. Only the 100 ms after it do, so the
  // brick goes from 3000 to 3100 ms.
  other.time = site.time + 1h;
  view->setSite(&other);
  other.time += 100ms;
  // The brick catches up with its site when a call arrives; without one, now() would not yet
  // include the 100 ms.
  ok(op::ProbeLinkA);
  EXPECT_EQ(brick().now(), VirtualTime(3100));
  // The second site is a local that is gone before the fixture's destructor runs, so the view has
  // to be detached from it here.
  view->setSite(nullptr);
  view->setSite(&site);
}

}  // namespace
}  // namespace kel::sim::test
