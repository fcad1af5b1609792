// The program editor on the headless layer: what a person does in it, and what reaches the brick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1_definition.h"
#include "editor/editor_definition.h"
#include "editor/examples.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

using kel::test::Fault;
using ui::TextPosition;

// Types `text` into the editor with the cursor put at `cursor` afterwards.
void typeText(EditorFixture& f, std::string text, TextPosition cursor = {1, 1}) {
  f.toolkit.type("Text", std::move(text), cursor);
}

struct ExampleCase {
  const char* button;  // on the main window
  std::size_t example;
};

class ExampleRoundTrip : public ::testing::TestWithParam<ExampleCase> {};

// Each example, downloaded from the editor, sends what its button on the main window sends: call
// for call, value for value, each value of its type.
TEST_P(ExampleRoundTrip, SendsTheCallsOfItsButton) {
  EditorFixture f;
  f.toolkit.switchTo("Form1");
  f.toolkit.click(GetParam().button);
  const std::size_t fromButton = f.brick->calls.size();
  ASSERT_GT(fromButton, 3u);

  f.toolkit.switchTo("Editor");
  f.toolkit.click("Example" + std::to_string(GetParam().example + 1));
  EXPECT_EQ(f.editor().Text.text(), kExamples[GetParam().example].text);
  EXPECT_FALSE(f.editor().modified());
  f.toolkit.click("DownloadButton");

  const auto button = f.callsFrom(0);
  const auto edited = f.callsFrom(fromButton);
  EXPECT_EQ(std::vector(button.begin(), button.begin() + static_cast<std::ptrdiff_t>(fromButton)),
            edited);
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
  EXPECT_TRUE(f.editor().Errors.lines().empty());
  EXPECT_EQ(f.editor().Status.text().rfind("Downloaded to program 3, task 0: ", 0), 0u)
      << f.editor().Status.text();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRoundTrip,
                         ::testing::Values(ExampleCase{"Button3", 0}, ExampleCase{"Button9", 1},
                                           ExampleCase{"Button10", 2}, ExampleCase{"Button11", 3}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(EditorExamples, TakeTheCaptionsOfTheMainWindowsButtons) {
  const char* buttons[] = {"Button3", "Button9", "Button10", "Button11"};
  EditorFixture f;
  for (std::size_t i = 0; i < kExamples.size(); ++i) {
    SCOPED_TRACE(buttons[i]);
    const auto row = std::find_if(app::form1::kComponents.begin(), app::form1::kComponents.end(),
                                  [&](const auto& r) { return r.name == buttons[i]; });
    ASSERT_NE(row, app::form1::kComponents.end());
    EXPECT_EQ(kExamples[i].caption, row->caption);
    EXPECT_EQ(f.editor().examples[i]->caption(), row->caption);
  }
}

// Beside the text: what the line with the cursor does, in words, and the calls it becomes,
// following the cursor and the typing, and why a line becomes none.
TEST(EditorLineCalls, FollowTheCursorAndTheTyping) {
  EditorFixture f;
  f.toolkit.click("Example3");  // LOOP
  struct Step {
    TextPosition cursor;
    const char* label;
    const char* sentence;
    std::vector<std::string> calls;
  };
  const Step steps[] = {
      {{4, 3},
       "Line 4 becomes:",
       "Line 4 does the indented lines 5 times.",
       {"OpenRepeatBlock(2, 5)", "CloseRepeatBlock()"}},
      {{5, 1}, "Line 5 becomes:", "Line 5 switches outputs A, B and C on.", {"SwitchOn(\"012\")"}},
      {{6, 9}, "Line 6 becomes:", "Line 6 waits 0.5 seconds.", {"Delay(2, 50)"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    f.toolkit.moveCursor("Text", step.cursor);
    EXPECT_EQ(f.editor().CallsLabel.text(), step.label);
    EXPECT_EQ(f.editor().LineSentence.text(), step.sentence);
    EXPECT_EQ(f.editor().Calls.lines(), step.calls);
  }
  EXPECT_FALSE(f.editor().modified()) << "moving the cursor changes nothing";

  std::string text(kExamples[2].text);
  text.replace(text.find("repeat 5"), 8, "repeat 7");
  typeText(f, text, {4, 11});
  EXPECT_EQ(f.editor().Calls.lines(),
            (std::vector<std::string>{"OpenRepeatBlock(2, 7)", "CloseRepeatBlock()"}));
  EXPECT_TRUE(f.editor().modified());
  EXPECT_EQ(f.editor().FileLabel.text(), "LOOP (example), changed");

  text.replace(text.find("repeat 7"), 6, "repaet");
  typeText(f, text, {4, 9});
  ASSERT_EQ(f.editor().Calls.lines().size(), 1u);
  EXPECT_EQ(f.editor().Calls.lines()[0],
            "error: unknown command \"repaet\" (did you mean \"repeat\"?)");
  EXPECT_TRUE(f.brick->calls.empty()) << "typing sends nothing";
}

// Check lists every fault with file, line and column as compilers write them; a click (or Enter)
// on one puts the cursor there; Download then sends nothing at all.
TEST(EditorErrors, AreAllListedAndLeadToTheirPlace) {
  EditorFixture f;
  // The column counts characters: "ü" before the fault is one, though two bytes.
  typeText(f,
           "Program 3\n"
           "Task 0\n"
           "  repaet 5 times\n"
           "    on A D\n"
           "  # über\n"
           "  var 1 = 32768\n");
  f.toolkit.click("CheckButton");
  EXPECT_EQ(f.editor().Errors.lines(),
            (std::vector<std::string>{
                "program:3:3: error: unknown command \"repaet\" (did you mean \"repeat\"?)",
                "program:4:10: error: unknown output \"D\": the outputs are A, B and C",
                "program:6:11: error: number 32768 is out of range -32768 to 32767"}));
  EXPECT_EQ(f.editor().Status.text(), "3 faults found; nothing was sent.");

  const std::pair<std::size_t, TextPosition> clicks[] = {{1, {4, 10}}, {0, {3, 3}}, {2, {6, 11}}};
  for (const auto& [item, at] : clicks) {
    SCOPED_TRACE(item);
    f.toolkit.activate("Errors", item);
    EXPECT_EQ(f.editor().Text.cursor(), at);
  }
  EXPECT_EQ(f.editor().CallsLabel.text(), "Line 6 becomes:");

  f.toolkit.click("DownloadButton");
  f.toolkit.click("RunButton");
  EXPECT_TRUE(f.brick->calls.empty());
  EXPECT_TRUE(f.toolkit.errorBoxes().empty()) << "the faults are in the list, not in boxes";

  typeText(f, "on A\n");
  f.toolkit.click("CheckButton");
  EXPECT_TRUE(f.editor().Errors.lines().empty());
  EXPECT_EQ(f.editor().Status.text(), "No faults: program 3, 1 task, 5 calls.");
}

// A warning is listed as a fault is, says so in the status, and stops nothing: Download sends.
TEST(EditorErrors, AWarningIsListedAndTheTextStillDownloads) {
  EditorFixture f;
  typeText(f, "repeat 0 times\n  on A\n");
  f.toolkit.click("DownloadButton");
  EXPECT_EQ(f.editor().Errors.lines(),
            (std::vector<std::string>{
                "program:1:8: warning: the brick never does the lines under \"repeat 0 times\""}));
  EXPECT_EQ(f.editor().Status.text(), "Downloaded to program 3, task 0: 7 calls.");
  EXPECT_EQ(f.brick->calls.size(), 7u);
  f.toolkit.click("CheckButton");
  EXPECT_EQ(f.editor().Status.text(), "No faults, 1 warning: program 3, 1 task, 7 calls.");
  typeText(f, "repeat 0 times\n  on A\n", {1, 8});
  EXPECT_EQ(
      f.editor().Calls.lines(),
      (std::vector<std::string>{"warning: the brick never does the lines under \"repeat 0 times\"",
                                "OpenRepeatBlock(2, 0)", "CloseRepeatBlock()"}));
}

// A call the control refuses part-way stops the download there; the control's own error comes in
// the error box as the main window's buttons show it, with the line whose call it was; the list
// says so too and leads there.
TEST(EditorDownload, RefusedPartWayStopsAndNamesTheLine) {
  EditorFixture f;
  f.toolkit.click("Example3");  // LOOP: its sixth call is line 5's SwitchOn("012")
  f.brick->failCall(5, Fault::exception("The brick does not answer."));
  f.toolkit.click("DownloadButton");

  EXPECT_EQ(f.brick->calls.size(), 6u) << "nothing after the refused call";
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(f.toolkit.errorBoxes()[0].title, "Kelmora");
  EXPECT_EQ(f.toolkit.errorBoxes()[0].text,
            "The brick does not answer. (line 5: SwitchOn(\"012\"))");
  EXPECT_EQ(f.editor().Errors.lines(),
            (std::vector<std::string>{
                "line 5: SwitchOn(\"012\") was refused: The brick does not answer."}));
  EXPECT_EQ(f.editor().Status.text(), "The download stopped at line 5.");
  f.toolkit.activate("Errors", 0);
  EXPECT_EQ(f.editor().Text.cursor(), (TextPosition{5, 1}));

  // Once the brick answers again, the same text goes down whole.
  const std::size_t before = f.brick->calls.size();
  f.toolkit.click("DownloadButton");
  EXPECT_EQ(f.brick->calls.size() - before, 11u);
  EXPECT_EQ(f.toolkit.errorBoxes().size(), 1u);
}

// Run starts the first task of the program the text names.
TEST(EditorRun, StartsTheTextsFirstTaskInItsProgram) {
  EditorFixture f;
  typeText(f, "Program 1\nTask 4\n  on B\n");
  f.toolkit.click("DownloadButton");
  const std::size_t before = f.brick->calls.size();
  f.toolkit.click("RunButton");
  const auto calls = f.callsFrom(before);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].second, (std::vector{com::Variant::i2(1)}));
  EXPECT_EQ(calls[1].second, (std::vector{com::Variant::i2(4)}));
  EXPECT_EQ(f.editor().Status.text(), "Task 4 of program 1 runs.");
}

// Save... and Open... (and Ctrl+S, Ctrl+O): plain UTF-8 text, the brick programs' filter, and the
// folder of the last file opened or saved as where the next dialog starts.
TEST(EditorFiles, SaveAndOpenRoundTripAndRememberTheFolder) {
  EditorFixture f;
  ScratchFolder folder;
  const std::string text = "# Grüße\nrepeat 3 times\n  on A\n";
  typeText(f, text);

  EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
  ASSERT_EQ(f.toolkit.fileDialogs().size(), 1u);
  const ui::headless::FileDialog& save = f.toolkit.fileDialogs()[0];
  EXPECT_EQ(save.action, ui::FileAction::save);
  EXPECT_EQ(save.question.suggestedName, "program.brick");
  EXPECT_EQ(save.question.folder, "");
  EXPECT_EQ(save.question.filterName, "Brick programs");
  EXPECT_EQ(save.question.patterns, (std::vector<std::string>{"*.brick", "*.txt"}));
  const std::string saved = folder.path("blink.brick");
  f.toolkit.answerFile(saved);
  EXPECT_EQ(folder.read("blink.brick"), text);
  EXPECT_FALSE(f.editor().modified());
  EXPECT_EQ(f.editor().FileLabel.text(), "blink.brick");
  EXPECT_EQ(f.editor().path(), saved);

  // A file from elsewhere, with CRLF line ends: the editor keeps "\n". The Open button's menu
  // offers the dialog first, then the files saved or opened so far.
  const std::string other = folder.path("other.txt");
  folder.write("other.txt", "on A\r\nwait 1.00 s\r\n");
  f.toolkit.click("OpenButton");
  EXPECT_EQ(f.toolkit.openMenu(), (std::vector<std::string>{"Open a file...\tCtrl+O", saved}));
  f.toolkit.chooseFromMenu(0);
  ASSERT_EQ(f.toolkit.fileDialogs().size(), 1u);
  EXPECT_EQ(f.toolkit.fileDialogs()[0].action, ui::FileAction::open);
  EXPECT_EQ(f.toolkit.fileDialogs()[0].question.folder, folder.root().string());
  f.toolkit.answerFile(other);
  EXPECT_EQ(f.editor().Text.text(), "on A\nwait 1.00 s\n");
  EXPECT_FALSE(f.editor().modified());
  EXPECT_EQ(f.editor().FileLabel.text(), "other.txt");

  EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
  f.toolkit.answerFile(saved);
  EXPECT_EQ(f.editor().Text.text(), text);

  // The newest first, each once; picked from the menu, a file opens without a dialog.
  f.toolkit.click("OpenButton");
  EXPECT_EQ(f.toolkit.openMenu(),
            (std::vector<std::string>{"Open a file...\tCtrl+O", saved, other}));
  f.toolkit.chooseFromMenu(2);
  EXPECT_TRUE(f.toolkit.fileDialogs().empty());
  EXPECT_EQ(f.editor().Text.text(), "on A\nwait 1.00 s\n");
  EXPECT_EQ(f.toolkit.setting("Editor/RecentFiles"), other + "\n" + saved)
      << "kept as the panel's place is";
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

TEST(EditorFiles, AFileThatCannotBeReadOrWrittenSaysSoInTheErrorBox) {
  EditorFixture f;
  ScratchFolder folder;
  typeText(f, "on A\n");
  f.toolkit.click("OpenButton");
  f.toolkit.answer(1);  // let the changes go
  f.toolkit.answerFile(folder.path("missing.brick"));
  f.toolkit.click("SaveButton");
  f.toolkit.answerFile(folder.path("no/such/folder/x.brick"));
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 2u);
  EXPECT_NE(f.toolkit.errorBoxes()[0].text.find("missing.brick"), std::string::npos)
      << f.toolkit.errorBoxes()[0].text;
  EXPECT_NE(f.toolkit.errorBoxes()[1].text.find("x.brick"), std::string::npos)
      << f.toolkit.errorBoxes()[1].text;
  EXPECT_EQ(f.editor().Text.text(), "on A\n") << "nothing was lost";
  EXPECT_TRUE(f.editor().modified());
}

// Unsaved changes are asked about before the window closes, and before an example or a file
// takes the text's place: Save... saves first, Discard lets them go, Cancel changes nothing.
TEST(EditorChanges, AreAskedAboutBeforeTheyAreLost) {
  EditorFixture f;
  ScratchFolder folder;
  f.toolkit.click("Example1");
  f.toolkit.closeWindow();
  EXPECT_TRUE(f.toolkit.questions().empty()) << "nothing to lose, nothing asked";
  EXPECT_EQ(f.toolkit.window().form().name(), "Form1");

  f.editors.open();
  f.toolkit.switchTo("Editor");
  typeText(f, "on A\n");
  f.toolkit.closeWindow();
  ASSERT_EQ(f.toolkit.questions().size(), 1u);
  EXPECT_EQ(f.toolkit.questions()[0].answers,
            (std::vector<std::string>{"Save...", "Discard", "Cancel"}));
  EXPECT_EQ(f.toolkit.window().form().name(), "Editor") << "still open while it asks";
  f.toolkit.answer(2);  // Cancel
  EXPECT_EQ(f.toolkit.window().form().name(), "Editor");
  EXPECT_EQ(f.editor().Text.text(), "on A\n");

  f.toolkit.click("Example2");  // WHILE, over the changes
  f.toolkit.answer(2);
  EXPECT_EQ(f.editor().Text.text(), "on A\n");
  f.toolkit.click("Example2");
  f.toolkit.answer(1);  // Discard
  EXPECT_EQ(f.editor().Text.text(), kExamples[1].text);

  typeText(f, "off A\n");
  f.toolkit.closeWindow();
  f.toolkit.answer(0);  // Save...
  const std::string path = folder.path("kept.brick");
  f.toolkit.answerFile(path);
  EXPECT_EQ(folder.read("kept.brick"), "off A\n");
  EXPECT_EQ(f.toolkit.window().form().name(), "Form1") << "saved, the window closed";

  f.editors.open();
  f.toolkit.switchTo("Editor");
  typeText(f, "off B\n");
  f.toolkit.closeWindow();
  f.toolkit.answer(1);  // Discard
  EXPECT_EQ(f.toolkit.window().form().name(), "Form1");
  f.editors.open();
  EXPECT_EQ(f.editor().Text.text(), "off A\n") << "opened again: what was saved";
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

// The title names the file Save... writes to ("Untitled" before there is one) and marks unsaved
// changes with a star, following the text through examples, typing, saving and opening; the
// window's title bar shows what the form says.
TEST(EditorTitle, NamesTheFileAndMarksUnsavedChanges) {
  EditorFixture f;
  ScratchFolder folder;
  folder.write("other.txt", "off C\n");
  const std::string dash = " \xE2\x80\x93 Program editor";
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string title;
  };
  const Step steps[] = {
      {"opened", [] {}, "Untitled" + dash},
      {"typed", [&] { typeText(f, "on A\n"); }, "Untitled*" + dash},
      {"an example over it, the changes let go",
       [&] {
         f.toolkit.click("Example3");
         f.toolkit.answer(1);
       },
       "Untitled" + dash},
      {"the example changed", [&] { typeText(f, "on B\n"); }, "Untitled*" + dash},
      {"changed back: nothing unsaved", [&] { typeText(f, std::string(kExamples[2].text)); },
       "Untitled" + dash},
      {"saved",
       [&] {
         typeText(f, "on C\n");
         f.toolkit.click("SaveButton");
         f.toolkit.answerFile(folder.path("blink.brick"));
       },
       "blink.brick" + dash},
      {"changed after the save", [&] { typeText(f, "on A B\n"); }, "blink.brick*" + dash},
      {"saved again",
       [&] {
         EXPECT_TRUE(f.toolkit.press("Ctrl+S"));
         f.toolkit.answerFile(folder.path("blink.brick"));
       },
       "blink.brick" + dash},
      {"another file opened",
       [&] {
         EXPECT_TRUE(f.toolkit.press("Ctrl+O"));
         f.toolkit.answerFile(folder.path("other.txt"));
       },
       "other.txt" + dash},
      {"an example after a file: no file again", [&] { f.toolkit.click("Example1"); },
       "Untitled" + dash},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(f.editor().caption(), step.title);
    EXPECT_EQ(f.toolkit.window("Editor").title(), step.title);
  }
  EXPECT_TRUE(f.toolkit.questions().empty());
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

// The editor's definition: every control a tab stop in reading order, starting in the text, and
// every list and the text named for screen readers.
TEST(EditorDefinition, EveryControlIsATabStopAndNamed) {
  std::vector<std::string_view> tabChain(definition::kComponents.size());
  std::size_t stops = 0;
  for (const auto& row : definition::kComponents) {
    SCOPED_TRACE(row.name);
    const bool control =
        row.kind == ui::ComponentKind::button || row.kind == ui::ComponentKind::textList ||
        row.kind == ui::ComponentKind::textEditor || row.kind == ui::ComponentKind::textField;
    EXPECT_EQ(row.tabOrder >= 0, control);
    if (control) {
      EXPECT_FALSE(row.caption.empty());
      tabChain[static_cast<std::size_t>(row.tabOrder)] = row.name;
      ++stops;
    }
  }
  tabChain.resize(stops);
  EXPECT_EQ(tabChain, (std::vector<std::string_view>{"Text",
                                                     "Calls",
                                                     "Moment",
                                                     "ValueText",
                                                     "SetValueButton",
                                                     "ConditionText",
                                                     "SetConditionButton",
                                                     "CheckButton",
                                                     "DownloadButton",
                                                     "RunButton",
                                                     "StopButton",
                                                     "DebugButton",
                                                     "ContinueButton",
                                                     "StepButton",
                                                     "StepBackButton",
                                                     "ContinueBackButton",
                                                     "FindText",
                                                     "FindNextButton",
                                                     "FindCloseButton",
                                                     "ReplaceText",
                                                     "ReplaceButton",
                                                     "ReplaceAllButton",
                                                     "Errors",
                                                     "Example1",
                                                     "Example2",
                                                     "Example3",
                                                     "Example4",
                                                     "OpenButton",
                                                     "SaveButton",
                                                     "HelpButton"}));
}

}  // namespace
}  // namespace kel::editor::test
