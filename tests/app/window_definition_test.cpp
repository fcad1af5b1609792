#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/form1_definition.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"
#include "tests/support/spirit1_block.h"

namespace kel::app {
namespace {

using K = kel::ui::ComponentKind;
using E = kel::ui::EventKind;

// Form1's components written out again here, apart from the window definition, so that a change
// to the window shows up as a failing test until it is made here too on purpose. One row per
// component in creation order (later ones lie above earlier ones): its kind, position and size
// in pixels at 96 dpi, caption or text, font height in pixels, tab order (-1: not a tab stop) and
// the handler of its event.
struct Expected {
  std::string_view name;
  K kind;
  kel::view::Rect bounds;
  std::string_view caption;
  int fontPixels;
  int tabOrder;
  void (TForm1::*handler)();
};

const Expected kTable[] = {
    {"Label1", K::label, {368, 48, 7, 16}, "0", 13, -1, nullptr},
    {"Label2", K::label, {368, 72, 7, 16}, "0", 13, -1, nullptr},
    {"Label3", K::label, {368, 96, 7, 16}, "0", 13, -1, nullptr},
    {"Label5", K::label, {312, 72, 50, 16}, "Sensor2", 13, -1, nullptr},
    {"Label6", K::label, {312, 96, 50, 16}, "Sensor3", 13, -1, nullptr},
    {"Label4", K::label, {312, 48, 50, 16}, "Sensor1", 13, -1, nullptr},
    {"GroupBox2", K::groupBox, {168, 16, 129, 113}, "Timer", 11, 10, nullptr},
    {"GroupBox1", K::groupBox, {16, 16, 129, 321}, "Programmbeispiele", 11, 9, nullptr},
    {"Button2", K::button, {40, 48, 75, 25}, "Verbindung?", 11, 0, &TForm1::Button2Click},
    {"Button3", K::button, {40, 88, 75, 25}, "Lineares Prg.", 11, 1, &TForm1::Button3Click},
    {"Button5", K::button, {40, 288, 75, 25}, "Exit", 11, 2, &TForm1::Button5Click},
    {"Button6", K::button, {40, 248, 75, 25}, "Start Task", 11, 3, &TForm1::Button6Click},
    {"Button9", K::button, {40, 128, 75, 25}, "WHILE", 11, 6, &TForm1::Button9Click},
    {"Button10", K::button, {40, 168, 75, 25}, "LOOP", 11, 7, &TForm1::Button10Click},
    {"Button11", K::button, {40, 208, 75, 25}, "IF-THEN-ELSE", 11, 8, &TForm1::Button11Click},
    {"Button7", K::button, {192, 40, 75, 25}, "Timer an", 11, 4, &TForm1::Button7Click},
    {"Button8", K::button, {192, 80, 75, 25}, "Timer aus", 11, 5, &TForm1::Button8Click},
    {"Spirit1", K::controlHost, {168, 160, 73, 65}, "", 11, 11, nullptr},
    {"Timer1", K::timer, {0, 0, 0, 0}, "", 0, -1, &TForm1::Timer1Timer},
};

TEST(WindowDefinition, MatchesTheComponentTableRowByRow) {
  const auto& rows = form1::kComponents;
  ASSERT_EQ(rows.size(), std::size(kTable));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const Expected& want = kTable[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(row.name, want.name);
    EXPECT_EQ(row.kind, want.kind);
    EXPECT_EQ(row.bounds, want.bounds);
    EXPECT_EQ(row.caption, want.caption);
    EXPECT_EQ(row.font.pixelHeight, want.fontPixels);
    if (want.fontPixels != 0) {
      EXPECT_EQ(row.font.family, "MS Sans Serif");
    }
    EXPECT_EQ(row.tabOrder, want.tabOrder);
    EXPECT_TRUE(row.handler.value == want.handler);
    EXPECT_EQ(row.handler.set, want.handler != nullptr);
    const E event = want.kind == K::button ? E::click : want.kind == K::timer ? E::tick : E::none;
    EXPECT_EQ(row.event, event);
    EXPECT_EQ(row.host.set, want.kind == K::controlHost);
  }
  const auto& timer = rows.back();
  EXPECT_FALSE(timer.timer.enabled);
  EXPECT_EQ(timer.timer.intervalMs, 200);
}

// A reader walking Form1 hears "Sensor1" with its reading, not a bare "0": each reading is
// labelled by the caption shown left of it on its line, and the site is named by what it hosts.
TEST(WindowDefinition, ReadersHearEachReadingUnderTheCaptionBesideIt) {
  const auto& rows = form1::kComponents;
  int labelled = 0;
  for (const auto& row : rows) {
    if (row.labelledBy.empty()) continue;
    SCOPED_TRACE(std::string(row.name));
    ++labelled;
    EXPECT_EQ(row.kind, K::label);
    EXPECT_TRUE(row.accessibleName.empty()) << "it says what it shows";
    const auto* beside = std::find_if(rows.begin(), rows.end(), [&](const auto& other) {
      return other.kind == K::label && other.bounds.top == row.bounds.top &&
             other.bounds.left + other.bounds.width <= row.bounds.left;
    });
    ASSERT_NE(beside, rows.end()) << "a caption on the same line, left of the reading";
    EXPECT_EQ(row.labelledBy, beside->name);
  }
  EXPECT_EQ(labelled, 3) << "Label1, Label2 and Label3";
  const auto* site =
      std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.name == "Spirit1"; });
  ASSERT_NE(site, rows.end());
  EXPECT_EQ(site->accessibleName, "Brick");
  for (const auto& row : rows) {
    if (row.kind == K::button) {
      EXPECT_TRUE(row.accessibleName.empty()) << row.name << ": its caption says it";
    }
  }
}

TEST(WindowDefinition, TheFormsOwnSettings) {
  const auto& form = form1::kForm1;
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.bounds, (kel::view::Rect{212, 107, 544, 375}));
  EXPECT_EQ(form.caption, "Kelmora");
  EXPECT_EQ(form.font.family, "MS Sans Serif");
  EXPECT_EQ(form.font.pixelHeight, 11);
  EXPECT_TRUE(form.onCreate.value == &TForm1::FormCreate);
  EXPECT_EQ(form.components.size(), form1::kComponents.size());
}

TEST(WindowDefinition, Spirit1IsLoadedWithItsPersistedState) {
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application(toolkit, "Kelmora");
  kel::test::FakeBrick brick;
  TForm1 form(application, brick.registry);
  const std::vector<std::uint8_t> want(kel::test::kSpirit1Block.begin(),
                                       kel::test::kSpirit1Block.end());
  EXPECT_EQ(brick->loads, 1);
  EXPECT_EQ(brick->loadedState, want);
  EXPECT_EQ(form1::kSpirit1State.extentWidth(), 1931u);
  EXPECT_EQ(form1::kSpirit1State.extentHeight(), 1720u);
  // Every component was made in the listed order, and Spirit1 is both the component and the
  // typed binding.
  ASSERT_EQ(form.components().size(), std::size(kTable));
  for (std::size_t i = 0; i < std::size(kTable); ++i)
    EXPECT_EQ(form.components()[i]->name(), kTable[i].name);
  EXPECT_EQ(&form.Spirit1, form.find("Spirit1"));
  EXPECT_EQ(form.Spirit1.bounds(), (kel::view::Rect{168, 160, 73, 65}));
}

}  // namespace
}  // namespace kel::app
