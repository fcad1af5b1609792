// The language's reference (F1): every command of the language in it, at the command of the
// caret's line, its list going to each part, its example put into the text as one step.
#include <gtest/gtest.h>

#include <string>

#include "editor/help_definition.h"
#include "editor/help_form.h"
#include "language/reference.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

TEST(HelpText, HoldsEveryCommandWithItsFormsAndExample) {
  const HelpText help = helpText();
  const auto entries = language::languageReference();
  ASSERT_EQ(help.sections.size(), entries.size() + 1) << "and the words in capitals";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(std::string(entries[i].command));
    EXPECT_EQ(ui::lineOf(help.text, help.sections[i].line), help.sections[i].title);
    EXPECT_EQ(help.sections[i].title.rfind(std::string(entries[i].command) + ": ", 0), 0u);
    for (const auto& form : entries[i].forms)
      EXPECT_NE(help.text.find("  " + std::string(form.form) + "\n"), std::string::npos);
    EXPECT_EQ(help.sections[i].example, entries[i].example);
    EXPECT_EQ(sectionAt(help, help.sections[i].line + 1), i);
  }
  const std::pair<const char*, const char*> lines[] = {
      {"  REPEAT 5 times", "repeat"}, {"# a note", "#"}, {"", "on"}, {"nothing", "nothing"}};
  for (const auto& [code, command] : lines) {
    SCOPED_TRACE(code);
    EXPECT_EQ(entries[sectionFor(help, code)].command, command);
  }
}

// F1 on a line opens the reference at its command, beside the editor; the list goes to another
// command; the example goes into the text above the caret's line, as deep as it, and Undo takes
// it out again whole.
TEST(EditorHelp, OpensAtTheCaretsCommandAndPutsItsExampleIntoTheText) {
  EditorFixture f;
  f.toolkit.type("Text", "Task 0\n  wait 1 s\n", {2, 3});
  EXPECT_EQ(f.editor().help(), nullptr) << "made when first asked for";
  EXPECT_TRUE(f.toolkit.press("F1"));
  HelpForm* help = f.editor().help();
  ASSERT_NE(help, nullptr);
  f.toolkit.switchTo("Help");  // shown beside the editor, a person goes to it
  EXPECT_TRUE(help->Reference.readOnly());
  const HelpText text = helpText();
  EXPECT_EQ(text.sections[help->section()].title.rfind("wait: ", 0), 0u);

  const auto entries = language::languageReference();
  const auto repeat = static_cast<std::size_t>(
      std::ranges::find_if(entries, [](const auto& e) { return e.command == "repeat"; }) -
      entries.begin());
  f.toolkit.activate("Entries", repeat);
  EXPECT_EQ(help->section(), repeat);
  f.toolkit.click("InsertButton");
  EXPECT_EQ(f.editor().Text.text(),
            "Task 0\n  repeat 5 times\n    on A\n    wait 0.5 s\n    off A\n    wait 0.5 s\n"
            "  wait 1 s\n");
  EXPECT_TRUE(f.editor().Errors.lines().empty()) << "the example fits where it went";
  f.toolkit.switchTo("Editor");
  f.toolkit.key("Text", ui::EditKey::undo);
  EXPECT_EQ(f.editor().Text.text(), "Task 0\n  wait 1 s\n");

  // The words in capitals have no example to put in.
  f.toolkit.switchTo("Help");
  f.toolkit.activate("Entries", text.sections.size() - 1);
  EXPECT_FALSE(help->InsertButton.enabled());
  EXPECT_TRUE(f.toolkit.press("Escape"));
  EXPECT_NE(f.toolkit.window().form().name(), "Help");
}

TEST(HelpDefinition, EveryControlIsATabStopAndNamed) {
  for (const auto& row : definition::kHelpComponents) {
    SCOPED_TRACE(row.name);
    const bool control = row.kind == ui::ComponentKind::button ||
                         row.kind == ui::ComponentKind::textList ||
                         row.kind == ui::ComponentKind::textEditor;
    EXPECT_EQ(row.tabOrder >= 0, control);
    if (control) {
      EXPECT_FALSE(row.caption.empty());
    }
  }
}

}  // namespace
}  // namespace kel::editor::test
