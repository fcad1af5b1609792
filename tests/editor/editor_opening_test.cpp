// How the program's entry point offers the editor on the main window: Ctrl+E and the context menu
// of the window's empty part, one editor window, brought to the front when asked for again.
#include <gtest/gtest.h>

#include <sstream>

#include "app/form1_definition.h"
#include "app/program.h"
#include "platform/text/language.h"
#include "platform/ui/button.h"
#include "platform/ui/command.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"

namespace kel::editor::test {
namespace {

TEST(EditorOpening, ByShortcutOrContextMenuOneWindowBroughtToTheFront) {
  ui::headless::HeadlessToolkit toolkit;
  kel::test::FakeBrick brick;
  std::ostringstream errors;
  toolkit.setSession([](ui::headless::HeadlessToolkit& t) {
    ui::Form& main = t.window().form();
    ASSERT_EQ(main.name(), "Form1");
    // The definition's components as they are, and the one command beside them.
    ASSERT_EQ(main.components().size(), app::form1::kComponents.size() + 1);
    for (std::size_t i = 0; i < app::form1::kComponents.size(); ++i)
      EXPECT_EQ(main.components()[i]->name(), app::form1::kComponents[i].name);
    const auto* command = dynamic_cast<const ui::Command*>(main.components().back().get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->tabOrder(), -1);
    EXPECT_EQ(t.contextMenu(), (std::vector<std::string>{"Program editor..."}));

    EXPECT_FALSE(t.press("Ctrl+O")) << "the editor's own shortcuts are not the main window's";
    EXPECT_TRUE(t.press("Ctrl+E"));
    t.switchTo("Editor");  // shown, a person goes to it
    ui::Form& editor = t.window().form();
    EXPECT_EQ(editor.name(), "Editor");
    EXPECT_EQ(editor.caption(), "Untitled \xE2\x80\x93 Program editor");

    main.show();  // a person goes back to the main window; the editor stays open behind it
    EXPECT_EQ(&t.window().form(), &main);
    EXPECT_TRUE(t.press("Ctrl+E"));
    EXPECT_EQ(&t.window().form(), &editor) << "the same window, in front again";

    t.closeWindow();
    EXPECT_EQ(&t.window().form(), &main);
    t.chooseFromContextMenu("Program editor...");
    t.switchTo("Editor");
    EXPECT_EQ(&t.window().form(), &editor) << "closed, it opens again as it was";
    t.closeWindow();

    // The main window's close asks about the editor's unsaved changes first: Cancel keeps it.
    main.show();
    EXPECT_TRUE(t.press("Ctrl+E"));
    t.switchTo("Editor");
    t.type("Text", "on A\n", {});
    main.show();
    t.closeWindow();
    ASSERT_EQ(t.questions().size(), 1u);
    EXPECT_FALSE(t.exitCode()) << "the program goes on while it asks";
    EXPECT_EQ(&t.window().form(), &editor) << "asked beside the text it is about";
    t.answer(2);
    EXPECT_FALSE(t.exitCode());
    main.show();
    t.closeWindow();
    t.answer(1);  // let them go: the main window closes and the program ends
    EXPECT_EQ(t.exitCode(), 0);
  });
  EXPECT_EQ(app::runProgram(toolkit, brick.registry, errors), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(toolkit.errorBoxes().empty());
}

// In German the main window is its definition as it is: its buttons' captions are the
// definition's, and only the program's own item beside them, the editor's, speaks German.
TEST(EditorOpening, InGermanTheMainWindowKeepsItsCaptionsAndTheEditorsItemIsGerman) {
  const text::LanguageScope german("de");
  ui::headless::HeadlessToolkit toolkit;
  kel::test::FakeBrick brick;
  std::ostringstream errors;
  toolkit.setSession([](ui::headless::HeadlessToolkit& t) {
    ui::Form& main = t.window().form();
    int buttons = 0;
    for (const auto& row : app::form1::kComponents) {
      if (row.kind != ui::ComponentKind::button) continue;
      ++buttons;
      EXPECT_EQ(main.component<ui::Button>(row.name).caption(), row.caption);
    }
    EXPECT_EQ(buttons, 9);
    EXPECT_EQ(t.contextMenu(), (std::vector<std::string>{"Programmeditor..."}));
    t.chooseFromContextMenu("Programmeditor...");
    t.switchTo("Editor");
    EXPECT_EQ(t.window().form().name(), "Editor");
    t.closeWindow();
    main.show();
    t.closeWindow();
    EXPECT_EQ(t.exitCode(), 0);
  });
  EXPECT_EQ(app::runProgram(toolkit, brick.registry, errors), 0);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace kel::editor::test
