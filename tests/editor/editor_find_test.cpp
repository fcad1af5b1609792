// Finding and replacing, commenting lines out, and zooming the text, as a person does it with the
// keys and the rows the editor shows for it.
#include <gtest/gtest.h>

#include <string>

#include "editor/text_search.h"
#include "platform/ui/zoom.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

using ui::TextPosition;
using ui::TextSelection;

TEST(TextSearch, FindsWhateverTheCaseAndGoesRoundTheEnds) {
  const std::string_view text = "on A\nwait 1 s\nON B\n";
  struct Case {
    const char* what;
    std::size_t from;
    bool forwards;
    std::optional<Found> found;
  };
  const Case cases[] = {
      {"on", 0, true, Found{0, 2}},
      {"on", 1, true, Found{14, 2}},  // "ON": letters whatever their case
      {"on", 15, true, Found{0, 2}},  // round the end to the start
      {"on", 14, false, Found{0, 2}},
      {"on", 0, false, Found{14, 2}},  // round the start to the end
      {"wait", 6, true, Found{5, 4}},  // the only one, found again from its middle
      {"off", 0, true, std::nullopt},
      {"", 0, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(c.from));
    EXPECT_EQ(c.forwards ? findNext(text, c.what, c.from) : findPrevious(text, c.what, c.from),
              c.found);
  }
  const Replaced replaced = replaceAll(text, "on", "off");
  EXPECT_EQ(replaced.text, "off A\nwait 1 s\noff B\n");
  EXPECT_EQ(replaced.count, 2u);
}

struct FindFixture : EditorFixture {
  FindFixture() { toolkit.type("Text", "repeat 3 times\n  on A\n  wait 1 s\n  on B\n", {1, 1}); }
  ui::Component& part(std::string_view shown) const { return *editor().find(shown); }
};

// Ctrl+F shows the find row and puts the focus in it; what is typed is found as it is typed,
// F3 and Enter find the next, Shift+F3 the one before; Escape hides the row again.
TEST(EditorFind, FindsAsItIsTypedAndWithF3) {
  FindFixture f;
  EXPECT_FALSE(f.part("FindText").visible());
  const view::Rect before = f.part("Text").bounds();
  EXPECT_TRUE(f.toolkit.press("Ctrl+F"));
  EXPECT_TRUE(f.part("FindText").visible());
  EXPECT_TRUE(f.part("ReplaceText").visible());
  EXPECT_LT(f.part("Text").bounds().height, before.height) << "the row takes room from the text";
  EXPECT_EQ(f.editor().FindText.focusRevision(), 1u);

  f.toolkit.typeInto("FindText", "on");
  EXPECT_EQ(f.editor().Text.selection(), (TextSelection{{2, 3}, {2, 5}}));
  f.toolkit.enter("FindText");
  EXPECT_EQ(f.editor().Text.selection(), (TextSelection{{4, 3}, {4, 5}}));
  EXPECT_EQ(f.editor().Status.text(), "Found on line 4.");
  EXPECT_TRUE(f.toolkit.press("F3"));
  EXPECT_EQ(f.editor().Text.selection(), (TextSelection{{2, 3}, {2, 5}})) << "round again";
  EXPECT_TRUE(f.toolkit.press("Shift+F3"));
  EXPECT_EQ(f.editor().Text.selection(), (TextSelection{{4, 3}, {4, 5}}));
  f.toolkit.typeInto("FindText", "off");
  EXPECT_EQ(f.editor().Status.text(), "\"off\" is not in the text.");

  EXPECT_TRUE(f.toolkit.press("Escape"));
  EXPECT_FALSE(f.part("FindText").visible());
  EXPECT_EQ(f.part("Text").bounds(), before);
}

// Ctrl+H: Replace takes the place found and finds the next; Replace all does every one as one
// step, which Ctrl+Z takes back.
TEST(EditorFind, ReplacesOneOrAllAndUndoesThemAsOneStep) {
  FindFixture f;
  f.toolkit.select("Text", {{2, 3}, {2, 5}});  // "on", selected: what to find
  EXPECT_TRUE(f.toolkit.press("Ctrl+H"));
  EXPECT_EQ(f.editor().FindText.text(), "on");
  EXPECT_EQ(f.editor().ReplaceText.focusRevision(), 1u) << "what to find is there already";
  f.toolkit.typeInto("ReplaceText", "off");
  f.toolkit.click("ReplaceButton");
  EXPECT_EQ(f.editor().Text.text(), "repeat 3 times\n  off A\n  wait 1 s\n  on B\n");
  EXPECT_EQ(f.editor().Text.selection(), (TextSelection{{4, 3}, {4, 5}})) << "the next found";
  EXPECT_TRUE(f.editor().modified());

  f.toolkit.typeInto("FindText", "A");
  f.toolkit.typeInto("ReplaceText", "C");
  f.toolkit.click("ReplaceAllButton");
  EXPECT_EQ(f.editor().Text.text(), "repeCt 3 times\n  off C\n  wCit 1 s\n  on B\n")
      << "every one, whatever its case";
  EXPECT_EQ(f.editor().Status.text(), "Replaced 3 places.");
  EXPECT_EQ(f.editor().Errors.lines().size(), 2u) << "and checked as typing is";
  f.toolkit.key("Text", ui::EditKey::undo);
  EXPECT_EQ(f.editor().Text.text(), "repeat 3 times\n  off A\n  wait 1 s\n  on B\n");
  EXPECT_TRUE(f.editor().Errors.lines().empty());
}

// Ctrl+/ comments the selected lines out and in again, one step each.
TEST(EditorComments, ToggleOnTheSelectedLines) {
  FindFixture f;
  f.toolkit.select("Text", {{2, 1}, {4, 5}});
  EXPECT_TRUE(f.toolkit.press("Ctrl+/"));
  EXPECT_EQ(f.editor().Text.text(), "repeat 3 times\n  # on A\n  # wait 1 s\n  # on B\n");
  EXPECT_TRUE(f.toolkit.press("Ctrl+/"));
  EXPECT_EQ(f.editor().Text.text(), "repeat 3 times\n  on A\n  wait 1 s\n  on B\n");
  f.toolkit.key("Text", ui::EditKey::undo);
  EXPECT_EQ(f.editor().Text.text(), "repeat 3 times\n  # on A\n  # wait 1 s\n  # on B\n");
}

// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the text in steps, kept for the next editor as the
// panel's place is kept.
TEST(EditorZoom, StepsTheTextsSizeAndKeepsIt) {
  EditorFixture f;
  const int size = f.editor().Text.font().pixelHeight;
  const std::pair<const char*, int> steps[] = {
      {"Ctrl++", 110}, {"Ctrl+=", 125}, {"Ctrl++", 150},
      {"Ctrl+-", 125}, {"Ctrl+0", 100}, {"Ctrl+-", 90},
  };
  for (const auto& [key, percent] : steps) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(f.toolkit.press(key));
    EXPECT_EQ(f.editor().zoom(), percent);
    EXPECT_EQ(f.editor().Text.font().pixelHeight, ui::zoomed(size, percent));
  }
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(f.toolkit.press("Ctrl++"));
  EXPECT_EQ(f.editor().zoom(), ui::kZoomSteps.back()) << "no larger than the last step";
  EXPECT_EQ(f.toolkit.setting("Editor/Zoom"), "300");

  f.toolkit.saveSetting("Editor/Zoom", "150");
  EditorWindow again(f.application, f.main.Spirit1);
  again.open(&f.main);
  EXPECT_EQ(again.form()->zoom(), 150);
  f.toolkit.saveSetting("Editor/Zoom", "4000");  // a setting someone edited: no zoom
  EditorWindow edited(f.application, f.main.Spirit1);
  edited.open(&f.main);
  EXPECT_EQ(edited.form()->zoom(), 100);
}

}  // namespace
}  // namespace kel::editor::test
