// The text editor, a list whose items are picked, commands with their shortcuts and menu items,
// and a close that asks the form first, on the headless layer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/ui/command.h"
#include "platform/ui/form_loader.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/shortcut.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_list.h"
#include "tests/platform/ui/test_form.h"

namespace {

using kel::ui::ComponentKind;
using kel::ui::EventKind;
using kel::ui::ShortcutKey;
using kel::ui::TextPosition;

TEST(Shortcut, ParsesWhatDefinitionsWrite) {
  struct Case {
    const char* text;
    std::optional<ShortcutKey> key;
  };
  const Case cases[] = {
      {"Ctrl+E", ShortcutKey{.ctrl = true, .key = 'E'}},
      {"Ctrl+s", ShortcutKey{.ctrl = true, .key = 'S'}},
      {"Ctrl+Shift+O", ShortcutKey{.ctrl = true, .shift = true, .key = 'O'}},
      {"Alt+1", ShortcutKey{.alt = true, .key = '1'}},
      {"F5", ShortcutKey{.functionKey = 5}},
      {"Shift+F12", ShortcutKey{.shift = true, .functionKey = 12}},
      {"", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"Meta+E", std::nullopt},
      {"Ctrl+EE", std::nullopt},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"Ctrl+Ä", std::nullopt},
      {"Ctrl++", ShortcutKey{.ctrl = true, .key = '+'}},
      {"Ctrl+-", ShortcutKey{.ctrl = true, .key = '-'}},
      {"Ctrl+/", ShortcutKey{.ctrl = true, .key = '/'}},
      {"Escape", ShortcutKey{.escape = true}},
      {"Ctrl+*", std::nullopt},
      {"+", ShortcutKey{.key = '+'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kel::ui::parseShortcut(c.text), c.key);
  }
}

TEST(Command, TakesItsMenuTextAndShortcutFromOneCaption) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Program editor...\tCtrl+E", "Program editor...", "Ctrl+E"},
      {"\tCtrl+S", "", "Ctrl+S"},
      {"Only a menu item", "Only a menu item", ""},
  };
  for (const auto& [caption, menu, shortcut] : cases) {
    SCOPED_TRACE(caption);
    kel::ui::Command command("C");
    command.setCaption(caption);
    EXPECT_EQ(command.menuText(), menu);
    EXPECT_EQ(command.shortcut(), shortcut);
  }
}

class EditingComponents : public testing::Test {
 protected:
  std::unique_ptr<kel::ui::Component> load(ComponentKind kind, EventKind event,
                                           std::string_view caption = "A name") {
    kel::ui::ComponentRow row{"Part", kind, {1, 2, 3, 4}, caption, {}, 0, event, {}};
    if (event != EventKind::none) row.handler = [this] { ++events; };
    return kel::ui::loadComponent(row, kel::ui::LoadContext{"TestForm", registry, toolkit});
  }

  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry registry;
  int events = 0;
};

// A person's typing and cursor moves are events; the program's own changes are not, and a peer
// tells them apart by the revisions.
TEST_F(EditingComponents, TheTextEditorReportsWhatAPersonDoesOnly) {
  auto made = load(ComponentKind::textEditor, EventKind::change, "Program text");
  auto& editor = dynamic_cast<kel::ui::TextEditor&>(*made);
  EXPECT_EQ(editor.accessibleName(), "Program text");
  const auto textRevision = editor.textRevision();
  const auto selectionRevision = editor.selectionRevision();

  editor.setText("on A\n");
  editor.setCursor({1, 3});
  EXPECT_EQ(events, 0);
  EXPECT_EQ(editor.textRevision(), textRevision + 1);
  EXPECT_EQ(editor.selectionRevision(), selectionRevision + 2)
      << "a new text puts the cursor at its start";

  editor.edited("on A B\n", {1, 7}, application);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(editor.text(), "on A B\n");
  EXPECT_EQ(editor.cursor(), (TextPosition{1, 7}));
  editor.moved({1, 7}, application);
  EXPECT_EQ(events, 1) << "the cursor did not move";
  editor.moved({2, 1}, application);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(editor.textRevision(), textRevision + 1) << "a person's changes are no revision";
}

TEST_F(EditingComponents, AListsItemIsPickedByClickOrEnterWithinItsLines) {
  auto made = load(ComponentKind::textList, EventKind::click, "Faults");
  auto& list = dynamic_cast<kel::ui::TextList&>(*made);
  EXPECT_EQ(list.accessibleName(), "Faults");
  list.setLines({"first", "second"});
  list.activate(1, application);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(list.activated(), 1);
  for (const int outside : {-1, 2}) {
    SCOPED_TRACE(outside);
    list.activate(outside, application);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(list.activated(), 1);
  }
  auto unnamed = load(ComponentKind::textList, EventKind::none, "");
  EXPECT_EQ(dynamic_cast<kel::ui::TextList&>(*unnamed).accessibleName(), "Part")
      << "without a caption, its name";
}

TEST_F(EditingComponents, ACommandRunsOnlyWhileEnabled) {
  auto made = load(ComponentKind::command, EventKind::click, "Open...\tCtrl+O");
  auto& command = dynamic_cast<kel::ui::Command&>(*made);
  EXPECT_EQ(command.shortcut(), "Ctrl+O");
  command.invoke(application);
  EXPECT_EQ(events, 1);
  command.setEnabled(false);
  command.invoke(application);
  EXPECT_EQ(events, 1);
}

TEST_F(EditingComponents, AnEventTheKindDoesNotHaveIsRefused) {
  const std::pair<ComponentKind, EventKind> wrong[] = {
      {ComponentKind::textEditor, EventKind::click},
      {ComponentKind::textList, EventKind::change},
      {ComponentKind::command, EventKind::tick},
  };
  for (const auto& [kind, event] : wrong) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_THROW(load(kind, event), kel::Error);
  }
}

// The close box asks the form: a no keeps the window, an error in the asking is reported and
// keeps it too; commands join a window only before it is first shown.
TEST(CloseQuery, KeepsTheWindowOpenUntilTheFormAgrees) {
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  kel::test::TestForm form(application, view.registry, kel::test::kTestDefinition);
  int closes = 0;
  form.setOnClose([&] { ++closes; });
  form.addCommand("Extra", "Extra...\tCtrl+X", [&] { form.log.push_back("extra"); });
  EXPECT_THROW(form.addCommand("Extra", "\tCtrl+Y", {}), kel::Error) << "a name twice";
  form.show();
  EXPECT_THROW(form.addCommand("Late", "\tCtrl+L", {}), kel::Error);
  EXPECT_TRUE(toolkit.press("Ctrl+X"));
  EXPECT_EQ(toolkit.contextMenu(), (std::vector<std::string>{"Extra..."}));

  bool agree = false;
  form.setCloseQuery([&] { return agree; });
  toolkit.closeWindow();
  EXPECT_TRUE(toolkit.window().shown());
  EXPECT_EQ(closes, 0);

  form.setCloseQuery([]() -> bool { throw kel::Error("The question went wrong."); });
  toolkit.closeWindow();
  EXPECT_TRUE(toolkit.window().shown());
  ASSERT_EQ(toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(toolkit.errorBoxes()[0].text, "The question went wrong.");

  agree = true;
  form.setCloseQuery([&] { return agree; });
  form.close();  // as the form's own code closes it, once a person agreed
  EXPECT_THROW(toolkit.window(), std::logic_error) << "no window is shown any more";
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(form.log, (std::vector<std::string>{"extra"}));
}

}  // namespace
