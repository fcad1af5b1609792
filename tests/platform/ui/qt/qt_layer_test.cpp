#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/error/error.h"
#include "platform/file/save_fault.h"
#include "platform/text/language.h"
#include "platform/text/translate.h"
#include "platform/ui/component_classes.h"
#include "platform/ui/qt/qt_peer_classes.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/qt/qt_double_click.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/platform/ui/slow_tick.h"
#include "tests/platform/ui/test_form.h"

namespace {

using std::chrono::milliseconds;

class QtLayer : public testing::Test {
 protected:
  QtLayer() {
    form.show();
    window = kel::test::qtWindow("TestForm");
  }

  // The order of these members matters: the application is built on the toolkit, and the form on
  // the application and the view's registry. Destruction runs in reverse, so the form goes while
  // everything it was given still exists.
  kel::ui::qt::QtToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  QWidget* window = nullptr;
};

// The trap this guards against: a box shown from inside the tick's slot keeps Qt from
// delivering that timer again while the box is open.
TEST_F(QtLayer, AFailingTickShowsANonModalBoxAndTheNextTickStillComes) {
  ASSERT_NE(window, nullptr);
  form.failTicks = 2;
  form.component<kel::ui::Timer>("Tick").setEnabled(true);  // every 50 ms
  // Two ticks are set to fail, so a third log entry can only come once the timer has gone on past
  // both failures.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.log.size() >= 3; }, 3000));
  QTest::qWait(20);  // lets the second box come out of the loop

  const auto boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (QMessageBox* box : boxes) {
    EXPECT_EQ(box->windowTitle(), "Kelmora");
    EXPECT_EQ(box->text(), "The brick does not answer.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Each box closes on its own OK; the timer went on all the while.
  QTest::mouseClick(boxes[0]->button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_EQ(kel::test::visibleMessageBoxes().size(), 1u);
  // The count is taken after the click, so only a tick that comes while the other box is still
  // open can satisfy the wait.
  const auto before = form.log.size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.log.size() > before; }, 3000));
}

// A tick that falls due while a handler runs waits for it, and only one does.
TEST_F(QtLayer, ATickThatFallsDueDuringASlowHandlerWaitsAndOnlyOneDoes) {
  kel::test::SlowTick slow(form);
  auto& tick = form.component<kel::ui::Timer>("Tick");
  tick.setInterval(kel::test::SlowTick::kInterval);
  tick.setEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return slow.done(); }, 3000));
  tick.setEnabled(false);
  slow.expectAtMostOnePendingTick();
}

TEST_F(QtLayer, EnterAndSpacePressTheFocusedButton) {
  auto* go = window->findChild<QPushButton*>("Go");
  ASSERT_NE(go, nullptr);
  go->setFocus();
  // Key_Return is the main key and Key_Enter the one on the keypad. keyClick sends a press and a
  // release, and the exact count of one more entry shows that the pair makes a single click.
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    const auto before = form.log.size();
    QTest::keyClick(go, key);
    ASSERT_EQ(form.log.size(), before + 1);
    EXPECT_EQ(form.log.back(), "click");
  }
}

TEST_F(QtLayer, TheSitePaintsForwardsTheMouseAndWakesTheControl) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->geometry(), QRect(110, 40, 73, 65));
  // grab() paints the widget before it returns, so the control's paintedSize can be read right
  // after it without running the event loop.
  const QImage picture = site->grab().toImage();
  EXPECT_EQ(QColor(picture.pixel(36, 30)), QColor(200, 30, 40));
  EXPECT_EQ(view.control->paintedSize, (kel::view::Size{73, 65}));

  // The point is in the site's own coordinates and must reach the control unchanged: with the site
  // at (110, 40), an offset left in would give (115, 46) instead of (5, 6).
  QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_EQ(view.control->events.size(), 2u);
  EXPECT_EQ(view.control->events[0].what, "press");
  EXPECT_EQ(view.control->events[1].what, "release");
  EXPECT_EQ(view.control->events[1].at, (kel::view::Point{5, 6}));

  auto* services = view.control->site();
  ASSERT_NE(services, nullptr);
  const auto asked = services->now();
  services->wakeAt(asked + milliseconds(30));
  // No event has been processed since wakeAt, so an entry here would mean that the control was
  // called back from inside its own request.
  EXPECT_TRUE(view.control->wakes.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.control->wakes.empty(); }, 2000));
  // A wake may come late but not early: the time recorded must be at least the 30 ms asked for
  // after now().
  EXPECT_GE(view.control->wakes[0], asked + milliseconds(30));
}

TEST_F(QtLayer, ADoubleClickReachesTheControlAsItsSecondPressAndOpensNothingItself) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  kel::test::doubleClick(site, QPoint(5, 6));
  EXPECT_EQ(view.control->opens, 0) << "the control alone decides whether a double-click opens";
  std::vector<std::string> seen;
  for (const auto& event : view.control->events) {
    seen.push_back(event.what);
    EXPECT_EQ(event.at, (kel::view::Point{5, 6}));
    EXPECT_EQ(event.button, kel::view::MouseButton::left);
  }
  // The second press arrives as "double" and not as a further "press", so each of the two releases
  // still has one button-down before it.
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "release", "double", "release"}));
}

TEST_F(QtLayer, TheFocusedSiteShowsAFocusMark) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  // A widget has the focus only while its window is active, so the window is activated first.
  // Clearing the site's focus then gives a picture without the mark, even if showing the form had
  // already focused the site.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  site->clearFocus();
  const QImage without = site->grab().toImage();
  site->setFocus();
  ASSERT_TRUE(site->hasFocus());
  EXPECT_NE(site->grab().toImage(), without) << "a person sees where Tab went";
}

TEST_F(QtLayer, EnterSpaceAndTheAccessibleActionOpenTheControl) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  site->setFocus();
  QTest::keyClick(site, Qt::Key_Return);
  QTest::keyClick(site, Qt::Key_Space);
  QTest::keyClick(site, Qt::Key_Enter);
  EXPECT_EQ(view.control->opens, 3);
  QTest::keyClick(site, Qt::Key_A);
  EXPECT_EQ(view.control->opens, 3) << "other keys open nothing";

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(site);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains("Open panel"));
  actions->doAction("Open panel");
  EXPECT_EQ(view.control->opens, 4);
  // The action keeps its name; what a reader says of it is in the user's language.
  EXPECT_EQ(actions->localizedActionName("Open panel"), "Open panel");
  const kel::text::LanguageScope german("de");
  EXPECT_EQ(actions->localizedActionName("Open panel"), "Bedienfeld öffnen");
  EXPECT_EQ(actions->localizedActionDescription("Open panel"),
            "Öffnet das Bedienfeld des Bausteins.");
  actions->doAction("Open panel");
  EXPECT_EQ(view.control->opens, 5);
}

TEST_F(QtLayer, TheSiteTellsAccessibilityClientsWhatTheControlShows) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->accessibleDescription(), "Brick idle");
  view.control->description = "Motor A on";
  // Changing the field tells nobody; this call is the control's notice that its description is to
  // be read again. The test allows the new text to arrive later, through the event loop.
  view.control->site()->descriptionChanged();
  ASSERT_TRUE(QTest::qWaitFor([&] { return site->accessibleDescription() == "Motor A on"; }, 2000));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(site);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Description), "Motor A on");
  EXPECT_EQ(accessible->text(QAccessible::Name), "Site");
}

// What a person reads when the picture cannot be saved: the path and the reason, for a folder
// that is not there as much as for a medium that takes no writing; and a pipe is refused at
// once instead of holding the window until a reader comes.
TEST_F(QtLayer, APictureThatCannotBeSavedNamesTheReason) {
  ASSERT_NE(form.window(), nullptr);
  const QString folder = QDir::temp().filePath(
      QStringLiteral("kel-qt-picture-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QDir().mkpath(folder + "/folder.png"));
  const std::string in = folder.toStdString();
  ASSERT_EQ(mkfifo((in + "/pipe.png").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
    std::optional<kel::file::SaveStep> step;
    int code;
    const char* reason;
    const char* german;  // the program's own reason in German; the system's are the system's
  } cases[] = {
      {"no such folder", in + "/gone/window.png", {}, 0, "No such file or directory", nullptr},
      {"a read-only medium", in + "/window.png", kel::file::SaveStep::create, EROFS,
       "Read-only file system", nullptr},
      {"a full disk", in + "/window.png", kel::file::SaveStep::write, ENOSPC,
       "No space left on device", nullptr},
      {"a folder", in + "/folder.png", {}, 0, "it is a folder", "es ist ein Ordner"},
      {"a named pipe",
       in + "/pipe.png",
       {},
       0,
       "it is a named pipe, not a file",
       "es ist eine benannte Pipe, keine Datei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<kel::file::ScopedSaveFault> fault;
    if (c.step) fault.emplace(*c.step, c.code, 64);
    try {
      form.window()->saveImage(c.path);
      ADD_FAILURE() << "saved";
    } catch (const kel::Error& error) {
      EXPECT_EQ(std::string(error.what()),
                "The window could not be saved as a picture to " + c.path + ": " + c.reason + ".");
    }
    // In German the whole sentence is German, the file's reason too.
    if (!c.german) continue;
    const kel::text::LanguageScope german("de");
    try {
      form.window()->saveImage(c.path);
      ADD_FAILURE() << "saved";
    } catch (const kel::Error& error) {
      EXPECT_EQ(kel::text::said(error), "Das Fenster konnte nicht als Bild unter " + c.path +
                                            " gespeichert werden: " + c.german + ".");
    }
  }
  EXPECT_EQ(
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
      (QStringList{"folder.png", "pipe.png"}));
  form.window()->saveImage(in + "/window.png");
  EXPECT_EQ(QImage(folder + "/window.png").size(), window->size()) << "and with room it saves";
  QDir(folder).removeRecursively();
}

// A kind without a registration here would make every window holding one fail to open.
TEST(QtPeerClasses, EveryKindOfComponentHasOneNativePart) {
  const auto peers = kel::ui::qt::qtPeerClasses();
  for (const kel::ui::ComponentClass& kind : kel::ui::kComponentClasses) {
    SCOPED_TRACE(std::string(kind.name));
    // Exactly one is asked for, so a kind registered twice fails here just as a missing one does.
    EXPECT_EQ(std::count_if(peers.begin(), peers.end(),
                            [&](const auto& peer) { return peer.kind == kind.kind; }),
              1);
  }
}

}  // namespace
