// The program editor as real Qt windows beside the real main window, on the simulated brick:
// opened by Ctrl+E and the context menu, an example, a change, a download, a run, the list of
// faults, save and open, and what keyboard and screen-reader users meet.
#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>
#include <ostream>

#include "app/form1.h"
#include "app/program.h"
#include "editor/examples.h"
#include "engine/listing.h"
#include "platform/text/language.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "simulator/call_trace.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/editor/editor_tab_chain.h"
#include "tests/editor/editor_test_support.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/support/text_fit.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace kel::editor {
namespace {

template <class W>
W* waitForWindow(const char* name) {
  W* found = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        found = qobject_cast<W*>(kel::test::qtWindow(name));
        if (!found) {
          for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible())
              found = qobject_cast<W*>(widget);
        }
        return found && found->isVisible();
      },
      5000);
  return found;
}

// Form1 on the real window layer with the simulated brick, and the editor offered on it as the
// program's entry point offers it.
class EditorWindowTest : public ::testing::Test {
 protected:
  EditorWindowTest() {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    editors = std::make_unique<EditorWindow>(application, form->Spirit1);
    app::offerEditor(*form, *editors);
    form->create();
    form->show();
    main = kel::test::qtWindow("Form1");
  }
  ~EditorWindowTest() override {
    editors.reset();
    form.reset();
  }

  // Opens the editor by its shortcut on the main window.
  QWidget* openEditor() {
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main)) return nullptr;
    QTest::keyClick(main, Qt::Key_E, Qt::ControlModifier);
    QWidget* editor = kel::test::qtWindow("Editor");
    if (editor && !QTest::qWaitForWindowActive(editor)) return nullptr;
    return editor;
  }
  template <class W>
  W* part(const char* name) const {
    QWidget* editor = kel::test::qtWindow("Editor");
    return editor ? editor->findChild<W*>(name) : nullptr;
  }
  QPlainTextEdit* text() const { return part<QPlainTextEdit>("Text"); }
  QListWidget* list(const char* name) const { return part<QListWidget>(name); }
  void click(const char* name) const { QTest::mouseClick(part<QPushButton>(name), Qt::LeftButton); }
  sim::Brick& brick() {
    com::ComPtr<sim::PanelAccess> access;
    const auto control = com::ComPtr<com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), com::hr::ok);
    return access->runtime().brick();
  }
  // The calls the brick received so far, newest first.
  std::vector<std::string> brickCalls() {
    com::ComPtr<sim::PanelAccess> access;
    const auto control = com::ComPtr<com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), com::hr::ok);
    const sim::CallTrace& trace = access->runtime().trace();
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < trace.size(); ++i) calls.push_back(trace[i].operation());
    return calls;
  }
  QString title() const { return kel::test::qtWindow("Editor")->windowTitle(); }
  QAbstractButton* answer(QMessageBox* question, const char* text) const {
    for (QAbstractButton* button : question->buttons())
      if (button->text() == text) return button;
    return nullptr;
  }
  // The listing of task 0 of program 3 as the brick holds it; empty before a download.
  std::string listing() {
    const auto code = brick().taskCode(3, 0);
    return code ? sim::listingText(code->listing) : std::string();
  }
  // Puts the cursor at the start of `line` (from 1), as a click there does.
  void cursorTo(int line) const {
    QTextCursor cursor(text()->document()->findBlockByNumber(line - 1));
    text()->setTextCursor(cursor);
  }
  QStringList items(const char* name) const {
    QStringList lines;
    for (int i = 0; i < list(name)->count(); ++i) lines << list(name)->item(i)->text();
    return lines;
  }

  ui::qt::QtToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  std::unique_ptr<app::TForm1> form;
  std::unique_ptr<EditorWindow> editors;
  QWidget* main = nullptr;
};

TEST_F(EditorWindowTest, CtrlEAndTheContextMenuOpenOneEditorAndLeaveTheMainWindowAsItWas) {
  ASSERT_NE(main, nullptr);
  const auto mainChildren = main->findChildren<QWidget*>().size();
  const QSize mainSize = main->size();
  EXPECT_EQ(kel::test::qtWindow("Editor"), nullptr) << "nothing is made before it is asked for";
  QWidget* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Untitled \u2013 Program editor"));
  EXPECT_EQ(main->findChildren<QWidget*>().size(), mainChildren)
      << "no part added to the main window";
  EXPECT_EQ(main->size(), mainSize);

  editor->close();
  EXPECT_FALSE(editor->isVisible());
  // The context menu of the main window's empty part (right of the sensors' labels).
  const QPoint empty(480, 300);
  ASSERT_EQ(main->childAt(empty), nullptr);
  QContextMenuEvent event(QContextMenuEvent::Mouse, empty, main->mapToGlobal(empty));
  QApplication::sendEvent(main, &event);
  auto* menu = waitForWindow<QMenu>("ContextMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Program editor...");
  EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence("Ctrl+E"));
  menu->actions()[0]->trigger();
  menu->close();
  EXPECT_EQ(kel::test::qtWindow("Editor"), editor) << "the one editor window, shown again";
  EXPECT_TRUE(editor->isVisible());

  // On a button the context menu is not offered: the event stays the button's.
  auto* exitButton = main->findChild<QPushButton*>("Button5");
  const QPoint onButton = exitButton->geometry().center();
  QContextMenuEvent onIt(QContextMenuEvent::Mouse, onButton, main->mapToGlobal(onButton));
  QApplication::sendEvent(main, &onIt);
  QApplication::processEvents();
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QMenu*>(widget) && widget->isVisible());
}

TEST_F(EditorWindowTest, AnExampleChangedDownloadsAndRunsOnTheBrick) {
  ASSERT_NE(openEditor(), nullptr);
  click("Example3");  // LOOP
  EXPECT_EQ(text()->toPlainText().toStdString(), kExamples[2].text);

  // A change by the keys: "repeat 5 times" becomes "repeat 3 times".
  cursorTo(4);
  QTextCursor cursor = text()->textCursor();
  cursor.movePosition(QTextCursor::EndOfBlock);
  text()->setTextCursor(cursor);
  text()->setFocus();
  for (int i = 0; i < 6; ++i) QTest::keyClick(text(), Qt::Key_Left);
  QTest::keyClick(text(), Qt::Key_Backspace);
  QTest::keyClicks(text(), "3");
  EXPECT_EQ(text()->document()->findBlockByNumber(3).text(), "  repeat 3 times");
  EXPECT_EQ(items("Calls"), (QStringList{"OpenRepeatBlock(2, 3)", "CloseRepeatBlock()"}));
  EXPECT_EQ(part<QLabel>("CallsLabel")->text(), "Line 4 becomes:");
  EXPECT_EQ(part<QLabel>("FileLabel")->text(), "LOOP (example), changed");

  click("DownloadButton");
  EXPECT_TRUE(kel::test::visibleMessageBoxes().empty());
  EXPECT_EQ(part<QLabel>("Status")->text(), "Downloaded to program 3, task 0: 11 calls.");
  EXPECT_NE(listing().find("repeat 3 times"), std::string::npos) << listing();

  click("RunButton");
  EXPECT_EQ(part<QLabel>("Status")->text(), "Task 0 of program 3 runs.");
  EXPECT_TRUE(brick().taskRunning(0));
}

TEST_F(EditorWindowTest, FaultsAreListedAndAClickOrEnterGoesThere) {
  ASSERT_NE(openEditor(), nullptr);
  text()->setPlainText("on A\nrepaet 5 times\nwait 0.505 s\n");
  click("CheckButton");
  ASSERT_EQ(
      items("Errors"),
      (QStringList{"program:2:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)",
                   "program:3:6: error: the brick waits in hundredths of a second: \"0.505\" "
                   "has more than two decimals"}));
  QListWidget* errors = list("Errors");
  QTest::mouseClick(errors->viewport(), Qt::LeftButton, {},
                    errors->visualItemRect(errors->item(1)).center());
  EXPECT_EQ(text()->textCursor().blockNumber(), 2);
  EXPECT_EQ(text()->textCursor().positionInBlock(), 5);
  EXPECT_TRUE(text()->hasFocus()) << "the person goes on typing there";

  errors->setFocus();
  errors->setCurrentRow(0);
  QTest::keyClick(errors, Qt::Key_Return);
  EXPECT_EQ(text()->textCursor().blockNumber(), 1);
  click("DownloadButton");
  EXPECT_EQ(listing(), "") << "a faulty text sends nothing";
}

TEST_F(EditorWindowTest, SavedAndOpenedAgainAsPlainUtf8WithTheFolderRemembered) {
  ASSERT_NE(openEditor(), nullptr);
  test::ScratchFolder folder;
  const QString content = QStringLiteral("# Grüße\nrepeat 2 times\n  on B\n");
  EXPECT_EQ(title(), QStringLiteral("Untitled \u2013 Program editor"));
  text()->setPlainText(content);
  EXPECT_EQ(title(), QStringLiteral("Untitled* \u2013 Program editor"));
  QTest::keyClick(text(), Qt::Key_S, Qt::ControlModifier);
  auto* save = waitForWindow<QFileDialog>("FileDialog");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->nameFilters(), (QStringList{"Brick programs (*.brick *.txt)", "All files (*)"}));
  const QString path = QString::fromStdString(folder.path("drive.brick"));
  auto* saveName = save->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(saveName, nullptr);
  saveName->setText(path);  // as typed (see below)
  static_cast<QDialog*>(save)->accept();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 5000));
  EXPECT_EQ(QString::fromStdString(folder.read("drive.brick")), content);
  EXPECT_EQ(part<QLabel>("FileLabel")->text(), "drive.brick");
  EXPECT_EQ(title(), QStringLiteral("drive.brick \u2013 Program editor"));

  text()->setPlainText("off B\n");
  EXPECT_EQ(title(), QStringLiteral("drive.brick* \u2013 Program editor"));
  QTest::keyClick(text(), Qt::Key_O, Qt::ControlModifier);
  // Changes first: the question, answered "Discard".
  auto* question = waitForWindow<QMessageBox>("Question");
  ASSERT_NE(question, nullptr);
  QAbstractButton* discard = answer(question, "Discard");
  ASSERT_NE(discard, nullptr);
  discard->click();
  auto* open = waitForWindow<QFileDialog>("FileDialog");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(QDir(open->directory()).canonicalPath(),
            QDir(QString::fromStdString(folder.root().string())).canonicalPath())
      << "the last folder";
  // selectFile() leaves the name field alone while it has the focus, as it has in a dialog that
  // opened in front: the name goes in as a person types it.
  auto* name = open->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(path);
  static_cast<QDialog*>(open)->accept();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text()->toPlainText() == content; }, 5000))
      << text()->toPlainText().toStdString();
  EXPECT_EQ(part<QLabel>("FileLabel")->text(), "drive.brick");
  EXPECT_EQ(title(), QStringLiteral("drive.brick \u2013 Program editor"));
}

// Once a file was saved, the Open button opens its menu: the dialog first, then the files of
// before; a file picked there opens at once.
TEST_F(EditorWindowTest, TheOpenButtonsMenuOffersTheFilesOfBefore) {
  ASSERT_NE(openEditor(), nullptr);
  test::ScratchFolder folder;
  const std::string path = folder.path("lamp.brick");
  folder.write("lamp.brick", "on C\n");
  QTest::keyClick(text(), Qt::Key_O, Qt::ControlModifier);
  auto* open = waitForWindow<QFileDialog>("FileDialog");
  ASSERT_NE(open, nullptr);
  open->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
  static_cast<QDialog*>(open)->accept();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text()->toPlainText() == "on C\n"; }, 5000));
  folder.write("lamp.brick", "off C\n");  // changed since; nothing unsaved here

  auto* button = part<QPushButton>("OpenButton");
  ASSERT_NE(button->menu(), nullptr) << "a menu once there is a file of before";
  QStringList items;
  for (QAction* action : button->menu()->actions()) items << action->text();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items.at(0), "Open a file...");
  EXPECT_EQ(items.at(1), QString::fromStdString(path)) << "the newest first";
  // The menu runs a loop of its own while it is open: the pick comes from inside it.
  QTimer::singleShot(0, [button] {
    QMenu* menu = button->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) return;
    menu->actions().at(1)->trigger();
    menu->close();
  });
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return text()->toPlainText() == "off C\n"; }, 5000))
      << text()->toPlainText().toStdString();
}

TEST_F(EditorWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  QWidget* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  text()->setFocus();
  QTest::keyClicks(text(), "on A");
  editor->close();
  auto* question = waitForWindow<QMessageBox>("Question");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(editor->isVisible()) << "open while it asks";
  QStringList answers;
  for (QAbstractButton* button : question->buttons()) answers << button->text();
  answers.sort();
  EXPECT_EQ(answers, (QStringList{"Cancel", "Discard", "Save..."}));
  QTest::keyClick(question, Qt::Key_Escape);  // Cancel
  QApplication::processEvents();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(text()->toPlainText(), "on A");
}

// The main window's Exit with unsaved text: the question first, in front of the editor, and no
// call on the brick until it is answered; Cancel keeps the program running, Discard goes on to
// what Exit does, which then ends the loop with 0.
TEST_F(EditorWindowTest, ExitWithChangesAsksFirstAndEndsOnlyOnceTheyAreLetGo) {
  QWidget* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  text()->setFocus();
  QTest::keyClicks(text(), "on A");
  const std::vector<std::string> before = brickCalls();
  auto* exitButton = main->findChild<QPushButton*>("Button5");
  ASSERT_NE(exitButton, nullptr);
  QTest::mouseClick(exitButton, Qt::LeftButton);
  auto* question = waitForWindow<QMessageBox>("Question");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(question->parentWidget() ? question->parentWidget()->window() : nullptr, editor)
      << "asked in front of the text it is about";
  EXPECT_EQ(brickCalls(), before) << "nothing sent while it asks";
  QTest::keyClick(question, Qt::Key_Escape);  // Cancel
  QApplication::processEvents();
  EXPECT_FALSE(application.exitCode());
  EXPECT_EQ(brickCalls(), before);
  EXPECT_EQ(text()->toPlainText(), "on A");

  // Now in the running loop, as a person meets it: Exit, the question again, Discard.
  bool answered = false;
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(exitButton, Qt::LeftButton);
    auto* again = waitForWindow<QMessageBox>("Question");
    QAbstractButton* discard = again ? answer(again, "Discard") : nullptr;
    answered = discard != nullptr;
    if (discard) {
      discard->click();
    } else {
      QCoreApplication::exit(7);  // the loop must not hang on a missing box
    }
  });
  EXPECT_EQ(form->run(), 0);
  EXPECT_TRUE(answered);
  std::vector<std::string> after = before;
  after.insert(after.begin(), "CloseLink");
  EXPECT_EQ(brickCalls(), after) << "Exit's own call, once";
}

// Every control on the Tab chain in the definition's order, named for screen readers; the text
// and the lists readable as what they are.
TEST_F(EditorWindowTest, KeyboardAndScreenReadersReachAndNameEveryControl) {
  QWidget* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  // The find and replace rows are hidden until Ctrl+F or Ctrl+H, and so off the chain.
  text()->setFocus();
  for (const char* name : kel::editor::test::kShownTabChain) {
    SCOPED_TRACE(name);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    // Tab indents in the text; Ctrl+Tab leaves it, as it leaves every control.
    QTest::keyClick(focused, Qt::Key_Tab, focused == text() ? Qt::ControlModifier : Qt::NoModifier);
  }
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text") << "round again";
  QTest::keyClick(text(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "HelpButton") << "and back";

  text()->setPlainText("on A\noff A\n");
  QAccessibleInterface* accessibleText = QAccessible::queryAccessibleInterface(text());
  EXPECT_EQ(accessibleText->text(QAccessible::Name), "Program text");
  EXPECT_EQ(accessibleText->role(), QAccessible::EditableText);
  ASSERT_NE(accessibleText->textInterface(), nullptr);
  EXPECT_EQ(accessibleText->textInterface()->text(0, 10), "on A\noff A");
  click("CheckButton");
  text()->setPlainText("on D\n");
  click("CheckButton");
  QAccessibleInterface* accessibleErrors = QAccessible::queryAccessibleInterface(list("Errors"));
  EXPECT_EQ(accessibleErrors->text(QAccessible::Name), "Faults of the text");
  ASSERT_EQ(accessibleErrors->childCount(), 1);
  EXPECT_EQ(accessibleErrors->child(0)->text(QAccessible::Name),
            "program:1:4: error: unknown output \"D\": the outputs are A, B and C");
}

// The keys of a code editor as a person presses them in the real widget: Tab and Shift+Tab
// indent and unindent by the text's step, Return keeps the depth (one deeper after a heading),
// Backspace in the indentation takes a step, Undo and both Redo keys go through it all again.
TEST_F(EditorWindowTest, CodeKeysIndentAsTheyAreTyped) {
  QWidget* editor = openEditor();
  ASSERT_NE(editor, nullptr);
  QPlainTextEdit* edit = text();
  edit->setFocus();
  QTest::keyClicks(edit, "repeat 5 times");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "on A");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "off A");
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n  off A");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n    off A");
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\noff A");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Tab);
  QTest::keyClick(edit, Qt::Key_Tab);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n  off A") << "one step, not a space";
  EXPECT_EQ(edit->textCursor().positionInBlock(), 2);
  EXPECT_EQ(editors->form()->Text.text(), "repeat 5 times\n  on A\n  off A");

  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n    off A");
  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n  off A");
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n  off A");
  EXPECT_EQ(editors->form()->Text.text(), edit->toPlainText().toStdString());

  // The context menu's Undo and Redo are the text's own, and say when there is one.
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(10, 10),
                          edit->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(edit->viewport(), &right);
  QMenu* menu = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QMenu*>(widget); found && found->isVisible()) menu = found;
  ASSERT_NE(menu, nullptr);
  QAction* undo = menu->findChild<QAction*>("edit-undo");
  QAction* redo = menu->findChild<QAction*>("edit-redo");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled()) << "everything undone is redone";
  undo->trigger();
  menu->close();
  EXPECT_EQ(edit->toPlainText(), "repeat 5 times\n  on A\n    off A");
}

// The language the test's windows are made in, set before any of them is made.
class MadeInLanguage {
 protected:
  explicit MadeInLanguage(const char* language) : scope_(language) {}

 private:
  text::LanguageScope scope_;
};

class EditorWindowLanguage : public ::testing::WithParamInterface<const char*>,
                             private MadeInLanguage,
                             public EditorWindowTest {
 protected:
  EditorWindowLanguage() : MadeInLanguage(GetParam()) {}
};

// The editor in each language as Qt's own fonts measure it, not the headless layer's even
// widths: every caption, label and tooltip fits its place, as Ctrl+E opens it and at the least
// size it takes.
TEST_P(EditorWindowLanguage, EveryTextFitsItsPlaceAsQtMeasuresIt) {
  QWidget* window = openEditor();
  ASSERT_NE(window, nullptr);
  EditorForm* opened = editors->form();
  ASSERT_NE(opened, nullptr);
  const view::Size least = opened->minimumSize();
  for (const QSize size : {window->size(), QSize(least.width, least.height)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    window->resize(size);
    QCoreApplication::processEvents();
    const auto tooLong = kel::testing::textsTooLong(*opened, toolkit);
    EXPECT_TRUE(tooLong.empty()) << kel::testing::describe(tooLong);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorWindowLanguage, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kel::editor
