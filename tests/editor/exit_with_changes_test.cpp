// The main window's Exit beside the program editor, as the entry point offers the editor: unsaved
// changes are asked about first, and only then; what Exit does itself stays exactly as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/program.h"
#include "editor/editor_window.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"
#include "tests/support/scratch_folder.h"

namespace kel::editor::test {
namespace {

using kel::test::Fault;
using kel::test::ScratchFolder;

constexpr com::DispId kCloseLink = 85;

// Form1 shown with the editor offered on it; the editor is made only when a case opens it.
struct ExitFixture {
  ExitFixture() {
    app::offerEditor(main, editors);
    main.create();
    main.show();
  }
  void openEditor() {
    editors.open();
    toolkit.switchTo("Editor");
  }
  // A person types in the editor, then goes back to the main window, which comes to the front.
  void typeAndGoBack(std::string text) {
    openEditor();
    toolkit.type("Text", std::move(text), {1, 1});
    main.show();
  }
  EditorForm* editor() const { return editors.form(); }
  std::vector<com::DispId> callsAfter(std::size_t first) const {
    const std::vector<com::DispId> all = brick->dispids();
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
  }

  ScratchFolder folder;
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  app::TForm1 main{application, brick.registry};
  EditorWindow editors{application, main.Spirit1};
};

enum class BoxBeside { none, mainWindow, editor };

struct ExitCase {
  const char* name;
  void (*before)(ExitFixture&);  // what a person did before Exit
  void (*answer)(ExitFixture&);  // what they do once Exit was pressed
  bool asked;                    // whether Exit asked about changes
  std::optional<int> exitCode;
  BoxBeside box;
  const char* saved;  // what the file "kept.brick" holds afterwards; null: no such file
};

void nothing(ExitFixture&) {}

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.name;
}

// clang-format off
const ExitCase kCases[] = {
    {"no editor", nothing, nothing, false, 0, BoxBeside::none, nullptr},
    {"the editor open, nothing typed", [](ExitFixture& f) { f.openEditor(); f.main.show(); },
     nothing, false, 0, BoxBeside::none, nullptr},
    {"an example, unchanged",
     [](ExitFixture& f) { f.openEditor(); f.toolkit.click("Example3"); f.main.show(); },
     nothing, false, 0, BoxBeside::none, nullptr},
    {"changes saved before",
     [](ExitFixture& f) {
       f.typeAndGoBack("on A\n");
       f.toolkit.switchTo("Editor");
       f.toolkit.click("SaveButton");
       f.toolkit.answerFile(f.folder.path("kept.brick"));
       f.main.show();
     },
     nothing, false, 0, BoxBeside::none, "on A\n"},
    {"changes, Cancel", [](ExitFixture& f) { f.typeAndGoBack("on A\n"); },
     [](ExitFixture& f) { f.toolkit.answer(2); }, true, std::nullopt, BoxBeside::none, nullptr},
    {"changes, Discard", [](ExitFixture& f) { f.typeAndGoBack("on A\n"); },
     [](ExitFixture& f) { f.toolkit.answer(1); }, true, 0, BoxBeside::none, nullptr},
    {"changes, Save... to a file", [](ExitFixture& f) { f.typeAndGoBack("on A\n"); },
     [](ExitFixture& f) {
       f.toolkit.answer(0);
       f.toolkit.answerFile(f.folder.path("kept.brick"));
     },
     true, 0, BoxBeside::none, "on A\n"},
    {"changes, Save... and the dialog cancelled", [](ExitFixture& f) { f.typeAndGoBack("on A\n"); },
     [](ExitFixture& f) {
       f.toolkit.answer(0);
       f.toolkit.cancelFile();
     },
     true, std::nullopt, BoxBeside::none, nullptr},
    {"changes, Save... that fails", [](ExitFixture& f) { f.typeAndGoBack("on A\n"); },
     [](ExitFixture& f) {
       f.toolkit.answer(0);
       f.toolkit.answerFile(f.folder.path("no/such/folder/kept.brick"));
     },
     true, std::nullopt, BoxBeside::editor, nullptr},
    {"changes, Discard, and CloseLink fails",
     [](ExitFixture& f) {
       f.typeAndGoBack("on A\n");
       f.brick->failNext(kCloseLink, Fault::exception("The brick does not answer."));
     },
     [](ExitFixture& f) { f.toolkit.answer(1); }, true, std::nullopt, BoxBeside::mainWindow,
     nullptr},
};
// clang-format on

class ExitBesideTheEditor : public ::testing::TestWithParam<ExitCase> {};

// Exit makes exactly its one call and ends with 0 when nothing would be lost, or once the changes
// are saved or let go; asked, it makes no call until answered, and none after Cancel or a save
// that did not happen. A program that goes on keeps the text, and its next Exit asks again.
TEST_P(ExitBesideTheEditor, AsksOnlyAboutUnsavedChangesAndOtherwiseExitsAsBefore) {
  const ExitCase& c = GetParam();
  ExitFixture f;
  c.before(f);
  const std::size_t before = f.brick->calls.size();
  ASSERT_EQ(f.toolkit.window().form().name(), "Form1");
  f.toolkit.click("Button5");

  if (c.asked) {
    ASSERT_EQ(f.toolkit.questions().size(), 1u);
    EXPECT_EQ(f.toolkit.questions()[0].answers,
              (std::vector<std::string>{"Save...", "Discard", "Cancel"}));
    EXPECT_EQ(f.toolkit.window().form().name(), "Editor") << "asked beside the text";
    EXPECT_EQ(f.brick->calls.size(), before) << "no call while it asks";
    EXPECT_FALSE(f.toolkit.exitCode());
    c.answer(f);
  }
  EXPECT_TRUE(f.toolkit.questions().empty());
  EXPECT_TRUE(f.toolkit.fileDialogs().empty());

  const bool closeLinkMade = c.exitCode || c.box == BoxBeside::mainWindow;
  EXPECT_EQ(f.callsAfter(before),
            closeLinkMade ? std::vector<com::DispId>{kCloseLink} : std::vector<com::DispId>{});
  EXPECT_EQ(f.toolkit.exitCode(), c.exitCode);
  EXPECT_EQ(f.application.exitCode(), c.exitCode);
  EXPECT_FALSE(f.toolkit.windowClosed()) << "Exit closes no window";
  if (c.saved) {
    EXPECT_EQ(f.folder.read("kept.brick"), c.saved);
  } else {
    EXPECT_EQ(f.folder.names(), std::vector<std::string>{});
  }
  switch (c.box) {
    case BoxBeside::none:
      EXPECT_TRUE(f.toolkit.errorBoxes().empty());
      break;
    case BoxBeside::mainWindow:
    case BoxBeside::editor: {
      ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
      const ui::Form& owner = c.box == BoxBeside::mainWindow
                                  ? static_cast<const ui::Form&>(f.main)
                                  : static_cast<const ui::Form&>(*f.editor());
      EXPECT_EQ(f.toolkit.errorBoxes()[0].window, owner.window())
          << "the box stands beside the window whose action failed";
      break;
    }
  }
  if (c.exitCode) return;

  // The program goes on with the text as it was typed; the next Exit asks again and, let go,
  // ends the program with Exit's own call.
  ASSERT_NE(f.editor(), nullptr);
  EXPECT_EQ(f.editor()->Text.text(), "on A\n");
  EXPECT_TRUE(f.editor()->modified());
  f.main.show();
  const std::size_t retry = f.brick->calls.size();
  f.toolkit.click("Button5");
  ASSERT_EQ(f.toolkit.questions().size(), 1u);
  f.toolkit.answer(1);
  EXPECT_EQ(f.callsAfter(retry), std::vector<com::DispId>{kCloseLink});
  EXPECT_EQ(f.toolkit.exitCode(), 0);
}

// A person who clicks Exit again, or the close box, while the question is open gets no second
// question; their one answer ends the program with Exit's one call.
TEST(ExitBesideTheEditorAsked, AgainWhileTheQuestionIsOpenAsksNoSecondQuestion) {
  ExitFixture f;
  f.typeAndGoBack("on A\n");
  const std::size_t before = f.brick->calls.size();
  f.toolkit.click("Button5");
  ASSERT_EQ(f.toolkit.questions().size(), 1u);
  f.main.show();
  f.toolkit.click("Button5");
  f.main.show();
  f.toolkit.closeWindow("Form1");
  EXPECT_EQ(f.toolkit.questions().size(), 1u);
  EXPECT_EQ(f.toolkit.window().form().name(), "Editor") << "the open question is in front";
  f.toolkit.answer(1);
  EXPECT_TRUE(f.toolkit.questions().empty());
  EXPECT_EQ(f.callsAfter(before), std::vector<com::DispId>{kCloseLink});
  EXPECT_EQ(f.toolkit.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitBesideTheEditor, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* at = info.param.name; *at; ++at)
                             if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                           return name;
                         });

}  // namespace
}  // namespace kel::editor::test
