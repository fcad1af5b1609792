// The text editor's own history and keys, the same on every toolkit: what Undo and Redo take
// back and give again, what a key the program takes does, and what a peer is told to show.
#include "platform/ui/text_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"

namespace kel::ui {
namespace {

// A peer that counts what it is told, as a toolkit's would take it.
struct CountingPeer final : ComponentPeer {
  explicit CountingPeer(TextEditor& shown) : editor(shown) { editor.setPeer(this); }
  ~CountingPeer() { editor.setPeer(nullptr); }
  void changed() override {
    if (editor.editRevision() != seenEdits) {
      edits.push_back(editor.lastEdit());
      seenEdits = editor.editRevision();
    }
  }
  TextEditor& editor;
  std::uint64_t seenEdits = 0;
  std::vector<TextEdit> edits;
};

class TextEditorHistory : public testing::Test {
 protected:
  TextEditorHistory() {
    editor.setOnChange([this] { ++events; });
    editor.setText("on A\n");
  }
  // A person types `typed` at the end of the text, one character at a time.
  void type(std::string_view typed) {
    for (const char c : typed) {
      std::string text = editor.text() + c;
      const TextPosition end = positionOf(text, text.size());
      editor.edited(std::move(text), end, application);
    }
  }

  headless::HeadlessToolkit toolkit;
  Application application{toolkit, "Kelmora"};
  TextEditor editor{"Text"};
  int events = 0;
};

TEST_F(TextEditorHistory, UndoesATypedWordAtATimeAndRedoesIt) {
  type("off A");
  type("\nwait");
  EXPECT_EQ(editor.text(), "on A\noff A\nwait");
  const std::string steps[] = {"on A\noff A", "on A\noff ", "on A\n"};
  for (const std::string& back : steps) {
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.text(), back);
  }
  EXPECT_FALSE(editor.undo()) << "the text as it was set is where the history starts";
  EXPECT_TRUE(editor.redo());
  EXPECT_TRUE(editor.redo());
  EXPECT_EQ(editor.text(), "on A\noff A");
  EXPECT_EQ(editor.cursor(), (TextPosition{2, 6})) << "the caret as it was after the step";

  type(" B");  // something new: what was undone cannot come back
  EXPECT_FALSE(editor.redo());
  EXPECT_EQ(editor.text(), "on A\noff A B");
}

TEST_F(TextEditorHistory, ErasingOneAfterTheOtherIsOneStep) {
  type("off AB");
  editor.selected({{2, 1}, {2, 1}}, application);  // the caret moved away: typing ends its step
  for (int column = 7; column > 5; --column) {
    std::string text = editor.text();
    text.pop_back();
    editor.edited(std::move(text), {2, column - 1}, application);
  }
  EXPECT_EQ(editor.text(), "on A\noff ");
  EXPECT_TRUE(editor.undo());
  EXPECT_EQ(editor.text(), "on A\noff AB");
}

TEST_F(TextEditorHistory, TheProgramsKeysAndEditsAreStepsAPeerTakesOneByOne) {
  CountingPeer peer(editor);
  editor.setKeyFilter(
      [](EditKey key, std::string_view, TextSelection at) -> std::optional<TextEdit> {
        if (key != EditKey::tab) return std::nullopt;
        const TextPosition start{at.caret.line, 1};
        const TextPosition after{at.caret.line, at.caret.column + 2};
        return TextEdit{start, start, "  ", {after, after}};
      });
  editor.moved({1, 3}, application);
  const int before = events;
  EXPECT_TRUE(editor.pressed(EditKey::tab, application));
  EXPECT_EQ(editor.text(), "  on A\n");
  EXPECT_EQ(editor.cursor(), (TextPosition{1, 5}));
  EXPECT_EQ(events, before + 1) << "a key is a person's change";
  EXPECT_FALSE(editor.pressed(EditKey::enter, application)) << "the toolkit's own";

  editor.replace({{2, 1}, {2, 1}, "off A", {{2, 6}, {2, 6}}});
  EXPECT_EQ(events, before + 1) << "the program's own edit is no event";
  EXPECT_TRUE(editor.pressed(EditKey::undo, application));
  EXPECT_EQ(editor.text(), "  on A\n");
  EXPECT_TRUE(editor.pressed(EditKey::undo, application));
  EXPECT_EQ(editor.text(), "on A\n");
  EXPECT_EQ(editor.cursor(), (TextPosition{1, 3}));
  EXPECT_TRUE(editor.pressed(EditKey::undo, application)) << "taken, with nothing to undo";
  EXPECT_EQ(editor.text(), "on A\n");

  // Each edit told in the places of the text before it.
  const std::vector<TextEdit> told = {
      {{1, 1}, {1, 1}, "  ", {{1, 5}, {1, 5}}},
      {{2, 1}, {2, 1}, "off A", {{2, 6}, {2, 6}}},
      {{2, 1}, {2, 6}, "", {{1, 5}, {1, 5}}},
      {{1, 1}, {1, 3}, "", {{1, 3}, {1, 3}}},
  };
  EXPECT_EQ(peer.edits, told);
}

TEST_F(TextEditorHistory, AReadOnlyTextTakesNoKeyAndNoUndo) {
  type(" B");
  editor.setKeyFilter([](EditKey, std::string_view, TextSelection) -> std::optional<TextEdit> {
    return TextEdit{{1, 1}, {1, 1}, "x", {}};
  });
  editor.setReadOnly(true);
  EXPECT_FALSE(editor.pressed(EditKey::tab, application));
  EXPECT_FALSE(editor.undo());
  EXPECT_EQ(editor.text(), "on A\n B");
}

TEST_F(TextEditorHistory, BreakpointsAndThePausedLineAreMarksAPeerIsToldOf) {
  const std::uint64_t before = editor.marksRevision();
  editor.setBreakpoints({{3, true}, {1, false}});
  ASSERT_EQ(editor.breakpoints().size(), 2u);
  EXPECT_EQ(editor.breakpoints().front().line, 1) << "in the order of their lines";
  editor.setPausedLine(3);
  EXPECT_EQ(editor.marksRevision(), before + 2);
  editor.setBreakpoints({{1, false}, {3, true}});
  editor.setPausedLine(3);
  EXPECT_EQ(editor.marksRevision(), before + 2) << "the same marks again tell nothing new";
  EXPECT_EQ(editor.textRevision(), 1u) << "the text is untouched";
}

TEST_F(TextEditorHistory, AMarginClickReachesItsHandlerAsAnEvent) {
  EXPECT_FALSE(editor.takesMarginClicks());
  editor.marginClicked(2, application);  // no handler: nothing happens
  std::vector<int> clicked;
  editor.setOnMarginClick([&](int line) { clicked.push_back(line); });
  EXPECT_TRUE(editor.takesMarginClicks());
  editor.marginClicked(2, application);
  EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST(TextEditorMarks, SayTheirMessagesWhereTheyAre) {
  TextEditor editor("Text");
  editor.setText("on D\nwait 2\n");
  editor.setMarks({{{2, 7}, 1, {200, 0, 0}, "expected \"s\""},
                   {{1, 4}, 1, {200, 0, 0}, "unknown output \"D\""},
                   {{1, 1}, 2, {150, 90, 0}, "a warning"}});
  ASSERT_EQ(editor.marksOn(1).size(), 2u);
  EXPECT_EQ(editor.marksOn(1).front().message, "a warning") << "in the order of their places";
  EXPECT_EQ(editor.markText({1, 4}), "unknown output \"D\"");
  EXPECT_EQ(editor.markText({1, 2}), "a warning");
  EXPECT_EQ(editor.markText({1, 5}), "unknown output \"D\"") << "the place just after it";
  EXPECT_EQ(editor.markText({2, 2}), "");
  EXPECT_EQ(editor.markText({2, 7}), "expected \"s\"") << "at the line's end";
  EXPECT_EQ(editor.lineMarkText(1), "a warning\nunknown output \"D\"");
  EXPECT_EQ(editor.lineMarkText(3), "");
}

}  // namespace
}  // namespace kel::ui
