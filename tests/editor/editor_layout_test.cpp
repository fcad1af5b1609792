// The editor's window at every size a person may give it, and where it opens: beside the main
// window and its brick where the screen has room, never over the main window's buttons.
#include "editor/editor_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/editor_definition.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

view::Rect placeOf(const std::vector<EditorPart>& parts, std::string_view name) {
  for (const EditorPart& part : parts)
    if (part.name == name) return part.place;
  ADD_FAILURE() << "no place for " << name;
  return {};
}

constexpr std::string_view kFindRows[] = {"FindLabel",       "FindText",        "FindNextButton",
                                          "FindCloseButton", "ReplaceLabel",    "ReplaceText",
                                          "ReplaceButton",   "ReplaceAllButton"};

TEST(EditorLayout, EveryPartShowsWholeAndTheTextTakesTheRoom) {
  const view::Size sizes[] = {kMinimumInside, {640, 600},  {799, 620},
                              kDesignInside,  {1000, 700}, {1904, 1000}};
  view::Rect text{};
  for (const bool findShown : {false, true}) {
    for (const view::Size size : sizes) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                   (findShown ? ", finding" : ""));
      const auto parts = layoutEditor(size, findShown);
      std::set<std::string_view> names;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const view::Rect a = parts[i].place;
        names.insert(parts[i].name);
        EXPECT_TRUE(a.width > 0 && a.height > 0) << parts[i].name;
        EXPECT_TRUE(view::Rect({0, 0, size.width, size.height}).encloses(a))
            << parts[i].name << " leaves the inside";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(a.meets(parts[j].place)) << parts[i].name << " meets " << parts[j].name;
      }
      // Every component but the commands and the timer has its place; the find rows only while
      // shown.
      for (const auto& row : definition::kComponents) {
        if (row.kind == ui::ComponentKind::command || row.kind == ui::ComponentKind::timer)
          continue;
        const bool findRow = std::ranges::find(kFindRows, row.name) != std::end(kFindRows);
        EXPECT_EQ(names.contains(row.name), !findRow || findShown) << row.name;
      }
      for (const char* button : {"CheckButton", "RunButton", "StopButton", "OpenButton"}) {
        const view::Rect r = placeOf(parts, button);
        EXPECT_GE(r.width, 88) << button << " keeps its size";
      }
      const view::Rect now = placeOf(parts, "Text");
      EXPECT_GE(now.width, text.width) << "wider with the window";
      EXPECT_GE(now.height, text.height) << "taller with the window";
      text = now;
    }
    const auto smallest = placeOf(layoutEditor(kMinimumInside, findShown), "Text");
    EXPECT_GT(text.width, 3 * smallest.width);
    EXPECT_GT(text.height, 2 * smallest.height);
    text = {};
  }
}

struct ScreenCase {
  const char* name;
  view::Rect screen;
  bool roomBeside;  // the editor fits beside the main window, covering none of it
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorPlace : public testing::TestWithParam<ScreenCase> {};

TEST_P(EditorPlace, OpensBesideTheMainWindowAndNeverOverItsButtons) {
  ui::headless::HeadlessToolkit toolkit;
  toolkit.setScreen(GetParam().screen);
  ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  app::TForm1 main{application, brick.registry};
  main.create();
  main.show();
  EditorWindow editors{application, main.Spirit1};
  editors.open(&main);
  const view::Rect editor = toolkit.window("Editor").frame();
  const view::Rect owner = toolkit.window("Form1").frame();
  EXPECT_TRUE(GetParam().screen.encloses(editor));
  EXPECT_GE(editor.width, kMinimumInside.width);
  EXPECT_GE(editor.height, kMinimumInside.height);
  EXPECT_EQ(editor.meets(owner), !GetParam().roomBeside)
      << editor.left << "," << editor.top << " " << editor.width << "x" << editor.height
      << " owner " << owner.left << "," << owner.top << " " << owner.width << "x" << owner.height;
  for (const auto& component : main.components()) {
    if (component->kind() != ui::ComponentKind::button) continue;
    const view::Rect r = component->bounds();
    EXPECT_FALSE(editor.meets({owner.left + r.left, owner.top + r.top, r.width, r.height}))
        << component->name();
  }
  // Closed and opened again, it stays where a person left it.
  toolkit.window("Editor").setFrame({editor.left, editor.top, editor.width + 10, editor.height});
  toolkit.switchTo("Editor");
  toolkit.closeWindow();
  editors.open(&main);
  EXPECT_EQ(toolkit.window("Editor").frame().width, editor.width + 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorPlace,
                         testing::Values(ScreenCase{"FullHd", {0, 0, 1920, 1040}, true},
                                         ScreenCase{"Wxga", {0, 0, 1280, 770}, true},
                                         ScreenCase{"Xga", {0, 0, 1024, 738}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kel::editor::test
