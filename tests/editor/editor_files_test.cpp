// The editor's files as a person meets them: a file that is no text is refused in the command
// line's words and the text stays; a save over a file someone else changed asks first; a file
// dropped on the text opens; a recent file that is gone leaves the menu.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

// Standard input, output and error of a command line run, as strings.
struct StringStreams final : console::StandardStreams {
  std::istream& in() override { return input; }
  std::ostream& out() override { return output; }
  std::ostream& errors() override { return error; }
  std::string outFault() const override { return {}; }
  std::istringstream input;
  std::ostringstream output;
  std::ostringstream error;
};

// What `kelmora --check FILE` says of the file on standard error: its first line.
std::string commandLineSays(const std::string& path) {
  StringStreams streams;
  const std::array<std::string_view, 2> args{"--check", path};
  app::runCommandLine(args, streams);
  const std::string said = streams.error.str();
  return said.substr(0, said.find('\n'));
}

struct NotAText {
  const char* name;
  std::string content;
};
// Named, not dumped byte by byte (which reads the string's padding).
void PrintTo(const NotAText& file, std::ostream* out) {
  *out << file.name;
}

class EditorRefuses : public testing::TestWithParam<NotAText> {};

TEST_P(EditorRefuses, AFileThatIsNoTextInTheCommandLinesWordsAndKeepsItsText) {
  EditorFixture f;
  ScratchFolder folder;
  folder.write(GetParam().name, GetParam().content);
  const std::string path = folder.path(GetParam().name);
  f.toolkit.type("Text", "on A\n", {1, 1});
  f.toolkit.click("SaveButton");
  f.toolkit.answerFile(folder.path("mine.brick"));

  EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
  f.toolkit.answerFile(path);
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(f.toolkit.errorBoxes()[0].text, commandLineSays(path));
  EXPECT_EQ(f.editor().Text.text(), "on A\n") << "the text shown stays";
  EXPECT_EQ(f.editor().path(), folder.path("mine.brick"));
  EXPECT_FALSE(f.editor().modified());
  EXPECT_EQ(f.editor().Status.text(), std::string(GetParam().name) + " was not opened.");
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditorRefuses,
    testing::Values(NotAText{"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                    NotAText{"latin1.txt",
                             "on A\n# Gr\xFC\xDF"
                             "e\n"}),
    [](const auto& info) { return std::string(info.param.name).substr(0, 6); });

// Two windows, one file: a save over a file that changed on disk since it was opened asks, and
// Cancel keeps what the other wrote; saving again after that, or to a file that went, asks not.
TEST(EditorSave, OverAFileChangedOnDiskAsksFirst) {
  EditorFixture f;
  ScratchFolder folder;
  folder.write("shared.brick", "on A\n");
  const std::string path = folder.path("shared.brick");
  EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
  f.toolkit.answerFile(path);
  f.toolkit.type("Text", "on A\noff A\n", {2, 1});

  folder.write("shared.brick", "on B\n");  // the other window saved
  EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
  f.toolkit.answerFile(path);
  ASSERT_EQ(f.toolkit.questions().size(), 1u);
  EXPECT_EQ(f.toolkit.questions()[0].answers,
            (std::vector<std::string>{"Save over them", "Cancel"}));
  f.toolkit.answer(1);
  EXPECT_EQ(folder.read("shared.brick"), "on B\n") << "what the other wrote is kept";
  EXPECT_TRUE(f.editor().modified());

  EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
  f.toolkit.answerFile(path);
  f.toolkit.answer(0);
  EXPECT_EQ(folder.read("shared.brick"), "on A\noff A\n");
  EXPECT_FALSE(f.editor().modified());

  f.toolkit.type("Text", "on C\n", {1, 1});
  EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
  f.toolkit.answerFile(path);
  EXPECT_TRUE(f.toolkit.questions().empty()) << "unchanged since this window saved it";
  EXPECT_EQ(folder.read("shared.brick"), "on C\n");
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

// A file dropped on the text opens there, after the changes were asked about.
TEST(EditorDrop, OpensTheFileAfterAskingAboutChanges) {
  EditorFixture f;
  ScratchFolder folder;
  folder.write("dropped.brick", "wait 1 s\n");
  f.toolkit.type("Text", "on A\n", {1, 1});
  f.toolkit.drop("Text", folder.path("dropped.brick"));
  ASSERT_EQ(f.toolkit.questions().size(), 1u);
  f.toolkit.answer(2);  // Cancel
  EXPECT_EQ(f.editor().Text.text(), "on A\n");
  f.toolkit.drop("Text", folder.path("dropped.brick"));
  f.toolkit.answer(1);  // Discard
  EXPECT_EQ(f.editor().Text.text(), "wait 1 s\n");
  EXPECT_EQ(f.editor().path(), folder.path("dropped.brick"));
}

// A file of one 4 MB word opens at once, shown cut and read-only (no toolkit's control edits such
// a line in time), checked whole, and saved back whole; a line pasted that long does the same.
TEST(EditorLongLines, AreShownCutAndReadOnlyAndKeptWhole) {
  EditorFixture f;
  ScratchFolder folder;
  const std::string word(4u << 20, 'x');
  folder.write("word.txt", word);
  EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
  f.toolkit.answerFile(folder.path("word.txt"));
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
  EXPECT_EQ(f.editor().text(), word);
  EXPECT_LT(f.editor().Text.text().size(), 20000u) << "shown cut";
  EXPECT_EQ(f.editor().Text.text().substr(0, 100), word.substr(0, 100));
  EXPECT_TRUE(f.editor().Text.readOnly());
  EXPECT_NE(f.editor().Status.text().find("Line 1 is too long to change here (4194304 bytes)"),
            std::string::npos)
      << f.editor().Status.text();
  ASSERT_EQ(f.editor().Errors.lines().size(), 1u) << "checked whole";
  EXPECT_FALSE(f.editor().modified());
  f.toolkit.key("Text", ui::EditKey::tab);
  EXPECT_EQ(f.editor().text(), word) << "no key changes it";
  EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
  f.toolkit.answerFile(folder.path("again.txt"));
  EXPECT_EQ(folder.read("again.txt"), word);

  f.toolkit.click("Example1");
  EXPECT_FALSE(f.editor().Text.readOnly()) << "an ordinary text is changed as ever";
  f.toolkit.typeAtCaret("Text", std::string(20000, 'y'));
  EXPECT_TRUE(f.editor().Text.readOnly());
  EXPECT_EQ(f.editor().text().substr(0, 20000), std::string(20000, 'y'));
  EXPECT_TRUE(f.editor().modified());
}

TEST(EditorRecentFiles, AFileThatWentLeavesTheMenuWithItsReason) {
  EditorFixture f;
  ScratchFolder folder;
  folder.write("gone.brick", "on A\n");
  EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
  f.toolkit.answerFile(folder.path("gone.brick"));
  std::filesystem::remove(folder.path("gone.brick"));
  f.toolkit.click("OpenButton");
  ASSERT_EQ(f.toolkit.openMenu().size(), 2u);
  f.toolkit.chooseFromMenu(1);
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
  EXPECT_NE(f.toolkit.errorBoxes()[0].text.find("gone.brick"), std::string::npos);
  EXPECT_TRUE(f.editor().OpenButton.menu().empty()) << "no file of before left: a plain button";
  EXPECT_EQ(f.toolkit.setting("Editor/RecentFiles"), "");
}

}  // namespace
}  // namespace kel::editor::test
