// Where the panel opens and how it keeps its place, on the headless layer: beside the main
// window where the screen has room, clear of its buttons where it has not, and where a person
// left it last, in this run or an earlier one.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "panel/panel_layout.h"
#include "panel/panel_windows.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/zoom.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"

namespace kel::panel {
namespace {

bool meet(view::Rect a, view::Rect b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}
bool inside(view::Rect inner, view::Rect outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

class PanelPlace : public testing::Test {
 protected:
  PanelPlace() { sim::registerSimulatedBrick(registry); }

  // Form1 with its panel on offer, as the program makes them, shown on `screen`.
  void start(view::Rect screen) {
    toolkit.setScreen(screen);
    panels = std::make_unique<PanelWindows>(application);
    form = std::make_unique<app::TForm1>(application, registry);
    panels->serve(*form, form->Spirit1);
    form->create();
    form->show();
  }
  void stop() {
    form.reset();
    panels.reset();
  }
  PanelForm& open() {
    toolkit.site("Spirit1").open();
    com::ComPtr<sim::PanelAccess> access;
    EXPECT_EQ(com::ComPtr<com::Unknown>::retain(&form->Spirit1.control()).query(access),
              com::hr::ok);
    PanelForm* panel = panels->panel(access->runtime());
    if (!panel) throw std::logic_error("no panel was opened");
    return *panel;
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  std::unique_ptr<PanelWindows> panels;
  std::unique_ptr<app::TForm1> form;
};

TEST_F(PanelPlace, ItOpensBesideTheMainWindowOrAtLeastClearOfItsButtonsWhollyOnTheScreen) {
  struct Case {
    const char* what;
    view::Rect screen;
    bool clearOfTheMainWindow;
  } cases[] = {
      {"1920 x 1080", {0, 0, 1920, 1080}, true},
      {"1024 x 768", {0, 0, 1024, 768}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit.saveSetting(PanelForm::kPlaceSetting, "");  // no place left by the case before
    start(c.screen);
    const view::Rect panel = open().window()->frame();
    const view::Rect main = form->window()->frame();
    EXPECT_TRUE(inside(panel, c.screen)) << panel.left << "," << panel.top;
    EXPECT_EQ(!meet(panel, main), c.clearOfTheMainWindow);
    for (const auto& component : form->components()) {
      if (component->kind() != ui::ComponentKind::button) continue;
      view::Rect button = component->bounds();
      button.left += main.left;
      button.top += main.top;
      EXPECT_FALSE(meet(panel, button)) << component->name() << " covered";
    }
    EXPECT_GE(panel.width, kMinimumInside.width);
    EXPECT_GE(panel.height, kMinimumInside.height);
    if (c.clearOfTheMainWindow) {
      EXPECT_EQ(panel.width, 880) << "as large as defined where there is room";
      EXPECT_EQ(panel.height, 630);
    }
    stop();
  }
}

TEST_F(PanelPlace, ItOpensWhereItWasLeftInTheNextRunAndItsPartsFollowItsSize) {
  start({0, 0, 1920, 1080});
  PanelForm& panel = open();
  const view::Rect moved{300, 200, 1100, 800};
  panel.window()->setFrame(moved);
  EXPECT_GT(panel.Timeline.bounds().width, 496) << "the timeline grew with the window";
  EXPECT_GT(panel.Trace.bounds().height, 172) << "so did the call list";
  EXPECT_GT(panel.Program.bounds().height, 356) << "and the program";
  stop();  // the program ends with the panel open

  start({0, 0, 1920, 1080});
  EXPECT_EQ(open().window()->frame(), moved);
  stop();

  // One saved too small grows to the minimum, where it was.
  toolkit.saveSetting(PanelForm::kPlaceSetting, "100,90,100,90");
  start({0, 0, 1024, 768});
  EXPECT_EQ(open().window()->frame(),
            (view::Rect{100, 90, kMinimumInside.width, kMinimumInside.height}));
  stop();
}

// The settings file edited as a person (or a broken disk) may leave it, then the panel opened:
// a place that does not lie on the screen, whole, is not taken, and the panel opens beside the
// main window as for a new user, clear of its buttons.
TEST_F(PanelPlace, ASavedPlaceIsTakenOnlyWhereItLiesOnTheScreen) {
  toolkit.saveSetting(PanelForm::kPlaceSetting, "");
  start({0, 0, 1024, 768});
  const view::Rect asForANewUser = open().window()->frame();
  stop();
  const std::string most = std::to_string(std::numeric_limits<int>::max());
  const char* const texts[] = {"3000,-40,100,90", "-5000,-5000,880,630", "10,10,100000,100000",
                               "0,0,1025,768",    "garbage\x01\x02",     "1,2,3"};
  std::vector<std::string> places(std::begin(texts), std::end(texts));
  places.push_back(most + "," + most + "," + most + "," + most);
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    toolkit.saveSetting(PanelForm::kPlaceSetting, place);
    start({0, 0, 1024, 768});
    PanelForm& panel = open();
    EXPECT_EQ(panel.window()->frame(), asForANewUser);
    EXPECT_TRUE(inside(panel.Trace.bounds(), {0, 0, 1024, 768})) << "its parts are laid out";
    stop();
  }
}

// The panel's own error boxes (a save that fails) stand beside the panel, and on a screen too
// small for them to be clear of everything, never over a button of the main window.
TEST_F(PanelPlace, ItsOwnErrorBoxesStandBesideItAndNeverOverTheMainWindowsButtons) {
  for (const view::Rect screen :
       {view::Rect{0, 0, 1920, 1080}, view::Rect{0, 0, 1024, 768}, view::Rect{0, 0, 1100, 700},
        view::Rect{0, 0, 960, 720}, view::Rect{0, 0, 1280, 720}, view::Rect{0, 0, 800, 600}}) {
    SCOPED_TRACE(screen.width);
    toolkit.saveSetting(PanelForm::kPlaceSetting, "");
    start(screen);
    PanelForm& panel = open();
    for (int box = 0; box < 3; ++box) {
      panel.SaveCsvClick();
      toolkit.answerFile("/no/such/folder/timeline.csv");
    }
    const view::Rect main = form->window()->frame();
    int open = 0;
    for (const auto& box : toolkit.errorBoxes()) {
      if (!box.open) continue;
      ++open;
      EXPECT_EQ(box.window, panel.window()) << "a box of the panel's";
      EXPECT_TRUE(inside(box.bounds, screen));
      for (const auto& component : form->components()) {
        if (component->kind() != ui::ComponentKind::button) continue;
        view::Rect button = component->bounds();
        button.left += main.left;
        button.top += main.top;
        EXPECT_FALSE(meet(box.bounds, button)) << component->name() << " covered by the box at "
                                               << box.bounds.left << "," << box.bounds.top;
      }
    }
    EXPECT_EQ(open, 3);
    for (std::size_t i = 0; i < toolkit.errorBoxes().size(); ++i)
      if (toolkit.errorBoxes()[i].open) toolkit.closeErrorBox(i);
    stop();
  }
}

// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the panel for a projector: its texts, its drawings and
// its parts grow by the editor's steps, the zoom is kept as its place is, and the main window
// keeps its defined layout.
TEST_F(PanelPlace, ItZoomsByTheKeysWithItsDrawingsAndKeepsTheZoom) {
  toolkit.saveSetting(PanelForm::kPlaceSetting, "");
  toolkit.saveSetting("Panel/Zoom", "");
  start({0, 0, 2560, 1440});
  PanelForm& panel = open();
  std::vector<view::Rect> mainParts;
  for (const auto& component : form->components()) mainParts.push_back(component->bounds());
  const view::Rect brick = panel.Brick.bounds();
  const int text = panel.Note.font().pixelHeight;
  toolkit.switchTo("Panel");  // the keys go to the window in front
  const std::pair<const char*, int> steps[] = {{"Ctrl++", 110}, {"Ctrl+=", 125}, {"Ctrl++", 150},
                                               {"Ctrl+-", 125}, {"Ctrl+0", 100}, {"Ctrl++", 110},
                                               {"Ctrl++", 125}, {"Ctrl++", 150}, {"Ctrl++", 200}};
  for (const auto& [key, percent] : steps) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(toolkit.press(key));
    EXPECT_EQ(panel.zoom(), percent);
    EXPECT_EQ(panel.Note.font().pixelHeight, ui::zoomed(text, percent));
    EXPECT_EQ(panel.Brick.zoom(), percent) << "the brick drawn that much larger";
    EXPECT_EQ(panel.Timeline.zoom(), percent);
  }
  EXPECT_GT(panel.Brick.bounds().width, brick.width) << "and given that much more room";
  const view::Rect grown = panel.window()->frame();
  EXPECT_TRUE(inside(grown, {0, 0, 2560, 1440})) << "grown to fit, on its screen";
  EXPECT_GE(grown.width, 2 * kMinimumInside.width);
  EXPECT_EQ(panel.Brick.paintSize().width * 2, panel.Brick.bounds().width);
  EXPECT_EQ(toolkit.setting("Panel/Zoom"), "200");
  std::vector<view::Rect> after;
  for (const auto& component : form->components()) after.push_back(component->bounds());
  EXPECT_EQ(after, mainParts) << "the main window keeps its defined layout";
  stop();

  // The next run opens it at the zoom it was left at; a setting someone edited is no zoom.
  start({0, 0, 2560, 1440});
  PanelForm& zoomed = open();
  EXPECT_EQ(zoomed.zoom(), 200);
  EXPECT_GE(zoomed.window()->frame().width, 2 * kMinimumInside.width) << "opened large enough";
  stop();
  toolkit.saveSetting("Panel/Zoom", "4000");
  start({0, 0, 2560, 1440});
  EXPECT_EQ(open().zoom(), 100);
  stop();
}

// A zoom goes only as far as the panel, zoomed, still fits its screen whole: no part of it is cut
// off, a person's resize cannot cut one either, and on a screen with room it stays clear of the
// main window's buttons. A zoom kept from a larger screen opens as large as this one has room for.
TEST_F(PanelPlace, ItZoomsOnlyAsFarAsItsScreenHasRoomForItWhole) {
  struct Case {
    const char* what;
    view::Rect screen;
    int largest;
    bool clearOfTheButtons;
  } cases[] = {
      {"1920 x 1080", {0, 0, 1920, 1080}, 150, true},
      {"1024 x 768", {0, 0, 1024, 768}, 125, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit.saveSetting(PanelForm::kPlaceSetting, "");
    toolkit.saveSetting("Panel/Zoom", "");
    start(c.screen);
    PanelForm& panel = open();
    toolkit.switchTo("Panel");
    const view::Rect main = form->window()->frame();
    for (int press = 0; press < 6; ++press) {
      const int before = panel.zoom();
      toolkit.press("Ctrl++");
      const view::Rect frame = panel.window()->frame();
      SCOPED_TRACE(panel.zoom());
      EXPECT_TRUE(inside(frame, c.screen)) << frame.left << "," << frame.top;
      const view::Size least = panel.minimumSize();
      EXPECT_EQ(least.width, ui::zoomed(minimumInside().width, panel.zoom()));
      EXPECT_EQ(least.height, ui::zoomed(kMinimumInside.height, panel.zoom()));
      EXPECT_GE(frame.width, least.width) << "every part shown whole";
      EXPECT_GE(frame.height, least.height);
      if (c.clearOfTheButtons) {
        for (const auto& component : form->components()) {
          if (component->kind() != ui::ComponentKind::button) continue;
          view::Rect button = component->bounds();
          button.left += main.left;
          button.top += main.top;
          EXPECT_FALSE(meet(frame, button)) << component->name() << " covered";
        }
      }
      if (before == c.largest) {
        EXPECT_EQ(panel.zoom(), c.largest) << "no larger than the screen holds";
        EXPECT_EQ(panel.Note.text(), "The panel is as large as its screen has room for.");
      }
    }
    EXPECT_EQ(panel.zoom(), c.largest);
    EXPECT_EQ(toolkit.setting("Panel/Zoom"), std::to_string(c.largest));
    toolkit.press("Ctrl+-");
    EXPECT_EQ(panel.Note.text(), "") << "smaller, that is no longer true";
    stop();

    toolkit.saveSetting(PanelForm::kPlaceSetting, "");
    toolkit.saveSetting("Panel/Zoom", "300");  // left so on a projector's large screen
    start(c.screen);
    EXPECT_EQ(open().zoom(), c.largest);
    EXPECT_EQ(toolkit.setting("Panel/Zoom"), "300") << "kept for the large screen";
    stop();
  }

  // Left below the main window, where grown and moved onto the screen it would cover the main
  // window's buttons, or over them as a smaller screen left it, the panel goes beside the main
  // window instead.
  const auto below = [](view::Rect main) { return view::Rect{main.left, main.bottom(), 560, 560}; };
  const auto over = [](view::Rect main) { return view::Rect{main.left + 168, main.top, 560, 600}; };
  for (const auto& left : {std::function<view::Rect(view::Rect)>(below), {over}}) {
    toolkit.saveSetting("Panel/Zoom", "");
    start({0, 0, 1920, 1080});
    const view::Rect main = form->window()->frame();
    toolkit.saveSetting(PanelForm::kPlaceSetting, ui::placeText(left(main)));
    PanelForm& panel = open();
    SCOPED_TRACE(ui::placeText(left(main)));
    ASSERT_EQ(panel.window()->frame(), left(main)) << "opened where it was left";
    toolkit.switchTo("Panel");
    toolkit.press("Ctrl++");
    toolkit.press("Ctrl++");
    ASSERT_EQ(panel.zoom(), 125);
    const view::Rect grown = panel.window()->frame();
    EXPECT_TRUE(inside(grown, {0, 0, 1920, 1080}));
    for (const auto& component : form->components()) {
      if (component->kind() != ui::ComponentKind::button) continue;
      view::Rect button = component->bounds();
      button.left += main.left;
      button.top += main.top;
      EXPECT_FALSE(meet(grown, button)) << component->name() << " covered";
    }
    stop();
  }
}

// Zoomed, any size a window is given, to the end of the numbers, is laid out without overflow
// (the sanitizers' build stops on one) and within the largest window.
TEST_F(PanelPlace, AZoomedPanelOfAnySizeIsLaidOutWithinTheLargestWindow) {
  toolkit.saveSetting(PanelForm::kPlaceSetting, "");
  toolkit.saveSetting("Panel/Zoom", "");
  start({0, 0, 1920, 1080});
  PanelForm& panel = open();
  toolkit.switchTo("Panel");
  const int most = std::numeric_limits<int>::max();
  for (const char* key : {"Ctrl+-", "Ctrl+0", "Ctrl++"}) {
    toolkit.press(key);
    SCOPED_TRACE(panel.zoom());
    panel.window()->setFrame({0, 0, most, most});
    for (const auto& component : panel.components()) {
      if (component->kind() == ui::ComponentKind::timer ||
          component->kind() == ui::ComponentKind::command)
        continue;
      const view::Rect r = component->bounds();
      SCOPED_TRACE(component->name());
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(static_cast<long long>(r.left) + r.width,
                ui::zoomed(kLargestInside.width, panel.zoom()));
      EXPECT_LE(static_cast<long long>(r.top) + r.height,
                ui::zoomed(kLargestInside.height, panel.zoom()));
    }
  }
  toolkit.press("Ctrl+0");
  stop();
}

// However large a window a toolkit is asked for, the layout stays within its numbers.
TEST(PanelLayoutLimits, AnyInsideIsLaidOutWithinTheLargestWindow) {
  const int most = std::numeric_limits<int>::max();
  for (const view::Size inside : {view::Size{most, most}, view::Size{most, 600},
                                  view::Size{880, most}, view::Size{-most, -most}}) {
    for (const PartPlace& part : layoutPanel(inside)) {
      SCOPED_TRACE(part.name);
      EXPECT_GE(part.place.left, 0);
      EXPECT_GE(part.place.top, 0);
      EXPECT_GT(part.place.width, 0);
      EXPECT_GT(part.place.height, 0);
      EXPECT_LE(part.place.left + part.place.width, kLargestInside.width);
      EXPECT_LE(part.place.top + part.place.height, kLargestInside.height);
    }
  }
}

}  // namespace
}  // namespace kel::panel
