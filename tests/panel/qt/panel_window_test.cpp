#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "panel/panel_layout.h"
#include "panel/panel_windows.h"
#include "platform/file/save_fault.h"
#include "platform/text/language.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/zoom.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/platform/ui/qt/qt_double_click.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/support/text_fit.h"

namespace kel::panel {
namespace {

// Form1 on the real window layer with the simulated brick and its panel on offer, as the
// program's entry point makes them.
class PanelWindowTest : public ::testing::Test {
 protected:
  PanelWindowTest() {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
    main = test::qtWindow("Form1");
    site = main ? main->findChild<QWidget*>("Spirit1") : nullptr;
  }
  ~PanelWindowTest() override { form.reset(); }

  QWidget* panelWindow() const { return test::qtWindow("Panel"); }
  QPushButton* button(const char* caption) const {
    for (auto* b : main->findChildren<QPushButton*>()) {
      if (b->text() == caption) return b;
    }
    return nullptr;
  }
  sim::BrickRuntime& runtime() {
    com::ComPtr<sim::PanelAccess> access;
    const auto control = com::ComPtr<com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), com::hr::ok);
    return access->runtime();
  }

  ui::qt::QtToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  PanelWindows panels{application};
  std::unique_ptr<app::TForm1> form;
  QWidget* main = nullptr;
  QWidget* site = nullptr;
};

TEST_F(PanelWindowTest, ADoubleClickOpensOnePanelThatClosesWithoutTouchingTheBrick) {
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(panelWindow(), nullptr) << "nothing is made before it is asked for";
  test::doubleClick(site, QPoint(40, 30));
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->isWindow());
  EXPECT_EQ(panel->windowTitle(), "Brick panel");

  site->setFocus();
  QTest::keyClick(site, Qt::Key_Return);  // asked again: the same panel, raised
  EXPECT_EQ(panelWindow(), panel);
  int panels = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) panels += w->objectName() == "Panel" ? 1 : 0;
  EXPECT_EQ(panels, 1);

  const std::string before = site->accessibleDescription().toStdString();
  panel->close();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(site->accessibleDescription().toStdString(), before);
  EXPECT_FALSE(this->panels.panel(runtime())->listening()) << "a closed panel does not listen";

  // The main window goes on as before.
  QPushButton* check = main->findChild<QPushButton*>("Button2");
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->text(), "OK");
  QTest::keyClick(site, Qt::Key_Space);
  EXPECT_TRUE(panel->isVisible()) << "and the panel opens again";
}

// On the face at its own size: the power switch at (10, 8), the display at (40, 8).
TEST_F(PanelWindowTest, AQuickDoubleClickOnThePowerSwitchTogglesItTwiceAndOnlyTheDisplayOpens) {
  ASSERT_NE(site, nullptr);
  const sim::Brick& brick = runtime().brick();
  test::doubleClick(site, QPoint(10, 8));
  EXPECT_TRUE(brick.powered()) << "off and on again: no click lost";
  EXPECT_EQ(panelWindow(), nullptr) << "the power switch acts; it opens nothing";
  QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(10, 8));
  EXPECT_FALSE(brick.powered());

  test::doubleClick(site, QPoint(40, 8));
  ASSERT_NE(panelWindow(), nullptr);
  EXPECT_TRUE(panelWindow()->isVisible());
  EXPECT_FALSE(brick.powered()) << "opening presses nothing";
}

// With "Timer aus" nothing calls the brick; the face's power switch alone moves it, and the open
// panel shows it on its next repaint, the text for screen readers with it.
TEST_F(PanelWindowTest, ThePanelFollowsTheFacesPowerSwitchWithNoCallsComing) {
  QTest::mouseClick(button("Timer an"), Qt::LeftButton);
  QTest::mouseClick(button("Timer aus"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  QWidget* brick = panel->findChild<QWidget*>("Brick");
  const auto said = [&] {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(brick);
    return accessible ? accessible->text(QAccessible::Description).toStdString() : std::string();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return said().starts_with("Brick on, link closed"); }, 5000))
      << said();
  const std::size_t calls = runtime().trace().size();
  const QImage on = brick->grab().toImage();
  for (const char* want : {"Brick off", "Brick on", "Brick off"}) {
    SCOPED_TRACE(want);
    QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return said().starts_with(want); }, 5000)) << said();
  }
  EXPECT_NE(brick->grab().toImage(), on) << "the large brick is drawn switched off";
  EXPECT_EQ(runtime().trace().size(), calls) << "no call came meanwhile";
}

// "Timer an" polls three sensors five times a second: the reads fold into three lines with their
// counts, and "Copy" puts the list as shown on the clipboard.
TEST_F(PanelWindowTest, RepeatedReadsFoldAndTheCallListCopiesToTheClipboard) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::mouseClick(button("Timer an"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  auto* trace = panel->findChild<QListWidget*>("Trace");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return trace->count() > 0 && trace->item(0)->text().endsWith("  x3"); }, 5000));
  const auto lines = [&] {
    QStringList shown;
    for (int i = 0; i < trace->count(); ++i) shown << trace->item(i)->text();
    return shown;
  };
  EXPECT_TRUE(lines().filter("ReadValue(").size() <= 3) << lines().join("\n").toStdString();
  EXPECT_FALSE(lines().filter("CloseTaskBlock() -> 0").isEmpty()) << "the download stays";

  QTest::mouseClick(panel->findChild<QPushButton*>("CopyTrace"), Qt::LeftButton);
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(copied.isEmpty());
  EXPECT_EQ(copied.size(), trace->count());
  EXPECT_EQ(copied.filter("CloseTaskBlock() -> 0").size(), 1);
}

// The panel's controls carry their tooltips on the real widgets, and a changed one follows.
TEST_F(PanelWindowTest, TheControlsShowTheirTooltips) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  PanelForm* form = panels.panel(runtime());
  ASSERT_NE(form, nullptr);
  for (const char* name : {"Step", "Speed", "Held2", "Timeline", "Trace"}) {
    SCOPED_TRACE(name);
    auto* widget = panel->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->toolTip().isEmpty());
    EXPECT_EQ(widget->toolTip().toStdString(), form->component<ui::Component>(name).toolTip());
  }
  form->Reset.setToolTip("Starts over");
  EXPECT_EQ(panel->findChild<QPushButton*>("Reset")->toolTip(), "Starts over");
}

// Whether the picture shows the mark of the running line.
bool showsRunningLine(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (QColor(picture.pixel(x, y)) == QColor(255, 236, 150)) return true;
  return false;
}

// At its smallest the panel shows 7 lines; three runs' notes and the loop make 11. The wheel
// scrolls them, and the running line comes back into view each time it moves on.
TEST_F(PanelWindowTest, TheProgramScrollsByTheWheelAndKeepsTheRunningLineInView) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  panel->resize(512, 520);
  QWidget* program = panel->findChild<QWidget*>("Program");
  ASSERT_LE(program->height(), 8 * 16);  // 7 whole lines
  auto* speed = panel->findChild<QSlider*>("Speed");
  speed->setValue(speed->maximum());  // 100x: a run in 50 ms
  for (int run = 0; run < 3; ++run) {
    QTest::mouseClick(button("Start Task"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime().brick().taskRunning(0); }, 5000));
  }
  const auto wheel = [&](int notches) {
    const QPoint at(program->width() / 2, program->height() / 2);
    QWheelEvent event(at, program->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(program, &event);
    QApplication::processEvents();
  };
  QTest::qWait(50);  // the last repaint
  wheel(20);
  const QImage top = program->grab().toImage();
  wheel(-1);
  EXPECT_NE(program->grab().toImage(), top) << "turned towards the person: further down";
  wheel(1);
  EXPECT_EQ(program->grab().toImage(), top) << "and back up";
  wheel(5);
  EXPECT_EQ(program->grab().toImage(), top) << "no further up than the top";

  speed->setValue(2);  // 5x: the loop's five seconds in one
  QTest::mouseClick(button("Start Task"), Qt::LeftButton);
  int seen = 0;
  for (int sample = 0; sample < 10; ++sample) {
    QTest::qWait(60);
    if (!runtime().brick().taskRunning(0)) break;
    ++seen;
    EXPECT_TRUE(showsRunningLine(program->grab().toImage())) << "sample " << sample;
  }
  EXPECT_GT(seen, 3);
}

// On Qt's widgets: the window takes a person's size down to its minimum, its views grow with it,
// and the next run opens it where it was left (Qt's settings, kept apart for each test).
TEST_F(PanelWindowTest, ThePanelIsResizableAndOpensWhereItWasLeftInTheNextRun) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const QRect screen = panel->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(panel->frameGeometry())) << "wholly on the screen";
  EXPECT_EQ(panel->minimumSize(), QSize(512, 552));

  // Narrow enough for one column, then two: every part where the layout puts it.
  for (const QSize size : {QSize(600, 560), QSize(780, 590)}) {
    SCOPED_TRACE(size.width());
    panel->resize(size);
    EXPECT_EQ(panel->size(), size);
    for (const PartPlace& part : layoutPanel({size.width(), size.height()})) {
      const QString name = QString::fromUtf8(part.name.data(), static_cast<int>(part.name.size()));
      auto* widget = panel->findChild<QWidget*>(name);
      ASSERT_NE(widget, nullptr) << part.name;
      EXPECT_EQ(widget->geometry(),
                QRect(part.place.left, part.place.top, part.place.width, part.place.height))
          << part.name;
    }
  }
  panel->resize(300, 200);
  EXPECT_EQ(panel->size(), QSize(512, 552)) << "no smaller than its minimum";
  panel->setGeometry(30, 20, 700, 560);
  const QRect left = panel->frameGeometry();
  panel->close();

  // The next run: new windows, the same settings.
  PanelWindows next(application);
  auto again = std::make_unique<app::TForm1>(application, registry);
  next.serve(*again, again->Spirit1);
  again->create();
  again->show();
  auto* face = dynamic_cast<QWidget*>(again->window())->findChild<QWidget*>("Spirit1");
  QTest::keyClick(face, Qt::Key_Return);
  com::ComPtr<sim::PanelAccess> access;
  ASSERT_EQ(com::ComPtr<com::Unknown>::retain(&again->Spirit1.control()).query(access),
            com::hr::ok);
  PanelForm* reopened = next.panel(access->runtime());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(dynamic_cast<QWidget*>(reopened->window())->frameGeometry(), left);
  again.reset();
}

// The settings file edited as a person would, then the panel opened: a place larger than the
// screen, or a file of noise, opens the panel wholly on the screen beside the main window, and
// closing it saves its place without a word of failure into a file of settings only.
TEST_F(PanelWindowTest, AnEditedSettingsFileOpensThePanelOnTheScreenAndIsWrittenWholeAgain) {
  const QString file =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kelmora", "Kelmora").fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  for (const QByteArray& edited :
       {QByteArray("[Panel]\nPlace=10,10,100000,100000\n"),
        QByteArray("[Panel]\nPlace=2147483647,2147483647,2147483647,2147483647\n"),
        QByteArray("\x7f\x01[Panel\n\xff\xfe=Place\n") + QByteArray(2000, '\x03')}) {
    SCOPED_TRACE(edited.left(40).toStdString());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write(edited);
    written.close();

    PanelWindows panels(application);
    auto form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
    auto* face = dynamic_cast<QWidget*>(form->window())->findChild<QWidget*>("Spirit1");
    QTest::keyClick(face, Qt::Key_Return);
    com::ComPtr<sim::PanelAccess> access;
    ASSERT_EQ(com::ComPtr<com::Unknown>::retain(&form->Spirit1.control()).query(access),
              com::hr::ok);
    PanelForm* opened = panels.panel(access->runtime());
    ASSERT_NE(opened, nullptr);
    auto* panel = dynamic_cast<QWidget*>(opened->window());
    const QRect screen = panel->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(panel->frameGeometry()))
        << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " "
        << panel->frameGeometry().width() << "x" << panel->frameGeometry().height();
    panel->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::visibleMessageBoxes().empty())
        << "the place was saved, and nothing said else";
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray now = read.readAll();
    EXPECT_TRUE(now.startsWith("[Panel]\nPlace=")) << now.toStdString();
    EXPECT_LT(now.size(), 64) << "settings only";
    form.reset();
  }
}

// What the level then does on the brick and in Label2 is the panel's, tested on the headless
// layer (tests/panel/panel_behaviour_test.cpp); here the slider's keys.
TEST_F(PanelWindowTest, TheKeysMoveALightLevelOnThePanel) {
  QTest::mouseClick(main->findChild<QPushButton*>("Button7"), Qt::LeftButton);  // "Timer an"
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  // "Timer an" set input 2 up as a light input: the panel offers its level.
  auto* level = panel->findChild<QSlider*>("Level2");
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return level->isEnabled() && level->maximum() == 100; }, 5000));
  EXPECT_FALSE(panel->findChild<QPushButton*>("Press2")->isEnabled());
  EXPECT_TRUE(panel->findChild<QPushButton*>("Press1")->isEnabled()) << "input 1 is touch";

  level->setFocus();
  QTest::keyClick(level, Qt::Key_End);  // by the keys: all the way up
  EXPECT_EQ(runtime().brick().inputValue(1), 100);
  QTest::keyClick(level, Qt::Key_PageDown);  // and a page down
  EXPECT_EQ(runtime().brick().inputValue(1), 90);
}

// As a screen reader reads them: Qt's accessible view of each widget, not the component.
TEST_F(PanelWindowTest, ReadersTellEachInputsControlsApartAndHearTheSpeedAsASpeed) {
  const auto said = [](QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(what).toStdString() : std::string("(no interface)");
  };
  EXPECT_EQ(said(site, QAccessible::Name), "Brick");
  EXPECT_NE(said(site, QAccessible::Description).find("program"), std::string::npos)
      << "its state stays its description";
  // A reading says what it shows and is labelled by its caption (what a reader gets of it over
  // the bus is tests/process/screen_reader_test.cpp's).
  QAccessibleInterface* reading =
      QAccessible::queryAccessibleInterface(main->findChild<QLabel*>("Label3"));
  EXPECT_EQ(reading->text(QAccessible::Name), "0");
  ASSERT_NE(reading->textInterface(), nullptr);
  EXPECT_EQ(reading->textInterface()->text(0, -1), "0");
  const auto labels = reading->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Sensor3");

  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const auto part = [&](const char* name) { return panel->findChild<QWidget*>(name); };
  EXPECT_EQ(said(part("Press3"), QAccessible::Name), "Press input 3 (none)");
  EXPECT_EQ(said(part("Held3"), QAccessible::Name), "Hold input 3 (none) down");
  EXPECT_EQ(said(part("Level3"), QAccessible::Name), "Raw level of input 3 (none)");

  QTest::mouseClick(main->findChild<QPushButton*>("Button7"), Qt::LeftButton);  // "Timer an"
  ASSERT_TRUE(QTest::qWaitFor([&] { return part("Level1")->isHidden(); }, 5000))
      << "input 1 is touch now: no level slider";
  EXPECT_EQ(said(part("Press1"), QAccessible::Name), "Press input 1 (touch)");
  EXPECT_EQ(said(part("Held1"), QAccessible::Name), "Hold input 1 (touch) down");
  EXPECT_EQ(said(part("Press2"), QAccessible::Name), "Press input 2 (light)");
  auto* level = panel->findChild<QSlider*>("Level2");
  EXPECT_TRUE(level->isVisible());
  EXPECT_EQ(said(level, QAccessible::Name), "Light level of input 2");
  level->setFocus();
  QTest::keyClick(level, Qt::Key_End);
  EXPECT_EQ(said(level, QAccessible::Value), "100 %");
  // Tab passes over the hidden slider (and input 2's touch controls, disabled for light), from
  // input 1's toggle to input 2's level.
  part("Held1")->setFocus();
  ASSERT_EQ(panel->focusWidget(), part("Held1"));
  QTest::keyClick(part("Held1"), Qt::Key_Tab);
  EXPECT_EQ(panel->focusWidget(), part("Level2"))
      << panel->focusWidget()->objectName().toStdString();

  auto* speed = panel->findChild<QSlider*>("Speed");
  speed->setFocus();
  EXPECT_EQ(said(speed, QAccessible::Name), "Speed");
  EXPECT_EQ(said(speed, QAccessible::Value), "1x");
  for (const auto& [key, speaks] :
       {std::pair{Qt::Key_Right, "2x"}, std::pair{Qt::Key_Right, "5x"},
        std::pair{Qt::Key_End, "100x"}, std::pair{Qt::Key_Home, "1x"}}) {
    QTest::keyClick(speed, key);
    EXPECT_EQ(said(speed, QAccessible::Value), speaks);
  }
  auto* value = QAccessible::queryAccessibleInterface(speed)->valueInterface();
  ASSERT_NE(value, nullptr) << "a reader reads and sets the speed as a number";
  value->setCurrentValue(10);
  EXPECT_EQ(runtime().clock().speed(), 10);
  EXPECT_EQ(value->currentValue().toInt(), 10);
  EXPECT_EQ(said(speed, QAccessible::Value), "10x");
  value->setCurrentValue(60);
  EXPECT_EQ(runtime().clock().speed(), 100) << "to the nearest speed there is";
}

TEST_F(PanelWindowTest, EachPaintedPartShowsAFocusMarkWhenFocused) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  for (const char* name : {"Brick", "Program", "Timeline"}) {
    SCOPED_TRACE(name);
    QWidget* part = panel->findChild<QWidget*>(name);
    part->clearFocus();
    const QImage without = part->grab().toImage();
    part->setFocus();
    ASSERT_TRUE(part->hasFocus());
    EXPECT_NE(part->grab().toImage(), without);
  }
}

TEST_F(PanelWindowTest, TouchClockAndTraceWorkFromTheKeyboard) {
  QTest::mouseClick(main->findChild<QPushButton*>("Button7"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  auto* press = panel->findChild<QPushButton*>("Press1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return press->isEnabled(); }, 5000));

  QTest::keyPress(press, Qt::Key_Space);
  EXPECT_EQ(runtime().brick().inputValue(0), 1) << "held down by Space";
  QTest::keyRelease(press, Qt::Key_Space);
  EXPECT_EQ(runtime().brick().inputValue(0), 0);
  auto* held = panel->findChild<QCheckBox*>("Held1");
  QTest::keyClick(held, Qt::Key_Space);
  EXPECT_TRUE(held->isChecked());
  EXPECT_EQ(runtime().brick().inputValue(0), 1);

  auto* pause = panel->findChild<QCheckBox*>("Pause");
  QTest::keyClick(pause, Qt::Key_Space);
  EXPECT_TRUE(runtime().clock().paused());
  auto* speed = panel->findChild<QSlider*>("Speed");
  QTest::keyClick(speed, Qt::Key_End);
  EXPECT_EQ(runtime().clock().speed(), 100);
  EXPECT_EQ(panel->findChild<QLabel*>("SpeedLabel")->text(), "Speed: 100x");

  // The trace the list shows while the brick is paused is the panel's (see
  // tests/panel/panel_behaviour_test.cpp); the list shows every line of it.
  auto* trace = panel->findChild<QListWidget*>("Trace");
  ASSERT_GT(trace->count(), 0) << "the calls of Timer an";
  const sim::CallTrace& calls = runtime().trace();
  EXPECT_EQ(trace->item(trace->count() - 1)->text().toStdString(), calls[calls.size() - 1].text())
      << "the oldest call at the bottom";

  // Every control is a stop of the tab chain, in the definition's order.
  const std::vector<QString> order{"Brick",   "Program",    "Timeline",   "Pause",    "Step",
                                   "Speed",   "Reset",      "Press1",     "Held1",    "Level1",
                                   "Press2",  "Held2",      "Level2",     "Press3",   "Held3",
                                   "Level3",  "TaskNumber", "RunTask",    "StopTask", "CopyTrace",
                                   "SaveCsv", "SavePng",    "SaveInputs", "Trace"};
  QWidget* at = panel->findChild<QWidget*>("Brick");
  for (const QString& name : order) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->objectName(), name);
    EXPECT_TRUE(at->focusPolicy() & Qt::TabFocus);
    do {
      at = at->nextInFocusChain();
    } while (at && !(at->focusPolicy() & Qt::TabFocus));
  }
}

TEST_F(PanelWindowTest, TheTimelineScrollsBackByKeysAndFollowsAgainOnEnd) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  auto* speed = panel->findChild<QSlider*>("Speed");
  speed->setFocus();
  QTest::keyClick(speed, Qt::Key_End);  // 100x: half a minute of brick time in 0.3 s
  QTest::mouseClick(button("Start Task"), Qt::LeftButton);
  QTest::qWait(300);
  auto* pause = panel->findChild<QCheckBox*>("Pause");
  QTest::keyClick(pause, Qt::Key_Space);  // the brick stands still from here on
  ASSERT_TRUE(runtime().clock().paused());
  const auto now = runtime().brick().now();
  ASSERT_GT(now, std::chrono::seconds(20));

  QWidget* timeline = panel->findChild<QWidget*>("Timeline");
  // As a screen reader asks for it: the words are made then.
  const auto shown = [&] {
    return QAccessible::queryAccessibleInterface(timeline)
        ->text(QAccessible::Description)
        .toStdString();
  };
  const auto to = [&](std::chrono::milliseconds end) {
    return " to " + std::to_string(end.count() / 1000) + "." +
           std::to_string(1000 + end.count() % 1000).substr(1) + " s:";
  };
  timeline->setFocus();
  QTest::keyClick(timeline, Qt::Key_Left);
  EXPECT_NE(shown().find(to(now - std::chrono::seconds(1))), std::string::npos) << shown();
  QTest::keyClick(timeline, Qt::Key_PageUp);
  EXPECT_NE(shown().find(to(now - std::chrono::seconds(11))), std::string::npos) << shown();
  QTest::keyClick(timeline, Qt::Key_End);
  EXPECT_NE(shown().find(to(now)), std::string::npos) << shown();
  // The timeline said where the run stood: B left on after the loop's five seconds.
  EXPECT_NE(shown().find("output B on"), std::string::npos) << shown();
  EXPECT_EQ(panel->findChild<QLabel*>("Note")->text().toStdString().rfind("Task 0 ended at ", 0),
            0u);

  // + and - zoom, 0 shows the whole run; the words say which stretch of time is shown.
  const auto from = [&](std::chrono::milliseconds begin) {
    return "from " + std::to_string(begin.count() / 1000) + "." +
           std::to_string(1000 + begin.count() % 1000).substr(1) + " s to ";
  };
  const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(now);
  const struct {
    Qt::Key key;
    std::chrono::milliseconds begin;
  } zooms[] = {{Qt::Key_Plus, at - std::chrono::seconds(5)},
               {Qt::Key_Minus, at - std::chrono::seconds(10)},
               {Qt::Key_Minus, at - std::chrono::seconds(30)},
               {Qt::Key_0, std::chrono::milliseconds(0)}};
  for (const auto& zoom : zooms) {
    SCOPED_TRACE(zoom.key);
    QTest::keyClick(timeline, zoom.key);
    EXPECT_NE(shown().find(from(zoom.begin)), std::string::npos) << shown();
  }
}

TEST_F(PanelWindowTest, APanelOpenedLateShowsWhatHappenedWhileItWasClosed) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::mouseClick(button("Start Task"), Qt::LeftButton);
  runtime().brick().advanceBy(std::chrono::seconds(30));  // the loop ends, leaving B on
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const std::string note = panel->findChild<QLabel*>("Note")->text().toStdString();
  EXPECT_EQ(note.rfind("Task 0 ended at ", 0), 0u) << note;
  EXPECT_NE(note.find("left output B on."), std::string::npos) << note;
  auto* trace = panel->findChild<QListWidget*>("Trace");
  ASSERT_GT(trace->count(), 1);
  EXPECT_NE(trace->item(0)->text().indexOf("RunTask(0) -> true"), -1)
      << trace->item(0)->text().toStdString();
}

// Picks `path` in the save dialog the toolkit opened, as a person would.
// Answers the save dialog with `path`, as a person types it; the kinds of file it listed.
QStringList answerSaveDialog(const QString& path) {
  QFileDialog* dialog = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        dialog = qobject_cast<QFileDialog*>(test::qtWindow("FileDialog"));
        return dialog && dialog->isVisible();
      },
      5000));
  if (!dialog) return {};
  EXPECT_NE(dialog->windowModality(), Qt::ApplicationModal) << "the main window stays usable";
  const QStringList filters = dialog->nameFilters();
  // As a person does it: in the folder, the name typed into the dialog's name field.
  dialog->setDirectory(QFileInfo(path).path());
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  EXPECT_NE(name, nullptr) << "Qt's own dialog has its name field";
  if (name) {
    name->setText(QFileInfo(path).fileName());
  } else {
    dialog->selectFile(path);
  }
  // Over a file that is there the dialog first asks, in a box with a loop of its own; the
  // person says yes.
  QTimer::singleShot(0, [] {
    auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (QAbstractButton* yes = ask ? ask->button(QMessageBox::Yes) : nullptr) yes->click();
  });
  // The file dialog's own accept, through its base: it adds the default extension where the name
  // has none, as its Save button does.
  static_cast<QDialog*>(dialog)->accept();
  return filters;
}

// Ctrl+minus, Ctrl+0 and Ctrl+plus zoom the panel from any of its parts, the timeline too (whose
// own + and - zoom its stretch of time); zoomed, the window is no smaller than its parts need,
// and it grows only as far as its screen holds it whole.
TEST_F(PanelWindowTest, CtrlPlusAndMinusZoomThePanelFromAnyPartWithinItsScreen) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  PanelForm& form = *panels.panel(runtime());
  QWidget* timeline = panel->findChild<QWidget*>("Timeline");
  ASSERT_NE(timeline, nullptr);
  panel->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  timeline->setFocus();
  const QSize least = panel->minimumSize();
  const auto zoomed = [&least](int percent) {
    return QSize(ui::zoomed(least.width(), percent), ui::zoomed(least.height(), percent));
  };
  QTest::keyClick(timeline, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form.zoom(), 90);
  EXPECT_EQ(panel->minimumSize(), zoomed(90));
  QTest::keyClick(timeline, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form.zoom(), 100);
  EXPECT_EQ(panel->minimumSize(), least);

  const QRect screen = panel->screen()->availableGeometry();
  const QSize frame = panel->frameGeometry().size() - panel->size();
  const bool room = zoomed(110).width() + frame.width() <= screen.width() &&
                    zoomed(110).height() + frame.height() <= screen.height();
  // Against the screen's right edge, where growing in place would take it off the screen.
  panel->move(screen.right() + 1 - panel->frameGeometry().width(), screen.top());
  QCoreApplication::processEvents();
  QTest::keyClick(timeline, Qt::Key_Plus, Qt::ControlModifier);
  QCoreApplication::processEvents();
  if (room) {
    EXPECT_EQ(form.zoom(), 110);
    EXPECT_EQ(panel->minimumSize(), zoomed(110));
    EXPECT_GE(panel->width(), zoomed(110).width()) << "grown to show its parts whole";
    EXPECT_GE(panel->height(), zoomed(110).height());
    EXPECT_TRUE(screen.contains(panel->frameGeometry())) << "wholly on its screen";
  } else {
    EXPECT_EQ(form.zoom(), 100) << "a screen of " << screen.width() << " x " << screen.height();
    EXPECT_EQ(panel->findChild<QLabel*>("Note")->text(),
              "The panel is as large as its screen has room for.");
  }
  QTest::keyClick(timeline, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form.zoom(), 100);
}

// The first save dialog starts in the user's documents (or the home folder where there are none),
// as the editor's do, never in the folder the program was started from.
TEST_F(PanelWindowTest, TheFirstSaveDialogStartsInTheUsersDocuments) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->findChild<QPushButton*>("SaveInputs"), Qt::LeftButton);
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        dialog = qobject_cast<QFileDialog*>(test::qtWindow("FileDialog"));
        return dialog && dialog->isVisible();
      },
      5000));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString expected =
      !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(expected).canonicalPath());
  EXPECT_NE(QDir(dialog->directory()).canonicalPath(), QDir::current().canonicalPath());
  dialog->reject();
}

TEST_F(PanelWindowTest, TheTimelineSavesAsCsvAndThePanelAsAPicture) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::mouseClick(button("Start Task"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const QString folder = QDir::temp().filePath(
      QStringLiteral("kel-panel-test-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QDir().mkpath(folder));

  // The dialog lists the kind of file first, and adds its extension where a person left it out.
  QTest::mouseClick(panel->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
  const QStringList csvFilters = answerSaveDialog(folder + "/loop");
  ASSERT_FALSE(csvFilters.isEmpty());
  EXPECT_EQ(csvFilters.front(), "CSV files (*.csv)");
  QFile csv(folder + "/loop.csv");
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const std::string written = csv.readAll().toStdString();
  EXPECT_EQ(written, runtime().history().csv());
  EXPECT_EQ(written.rfind("time_ms,signal,value\n", 0), 0u);
  auto* note = panel->findChild<QLabel*>("Note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "Saved the timeline to " + folder + "/loop.csv.");

  QTest::mouseClick(panel->findChild<QPushButton*>("SavePng"), Qt::LeftButton);
  const QStringList pngFilters = answerSaveDialog(folder + "/bild");
  ASSERT_FALSE(pngFilters.isEmpty());
  EXPECT_EQ(pngFilters.front(), "PNG pictures (*.png)");
  const QImage picture(folder + "/bild.png");
  EXPECT_EQ(picture.size(), panel->size());
  EXPECT_EQ(note->text(), "Saved the picture of the panel to " + folder + "/bild.png.");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"bild.png", "loop.csv"}));
  QDir(folder).removeRecursively();
}

// Standard error without the offscreen platform's notes on what it cannot do with a window.
std::string withoutPlatformNotices(const std::string& text) {
  std::string kept;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view line(text.data() + from, end - from);
    if (!line.starts_with("This plugin does not support")) kept.append(line).append("\n");
    from = end + 1;
  }
  return kept;
}

// A save that fails says why in a box, with the panel's own words for what it saved, and the
// file that was there stays as it was, with nothing beside it. The encoder never writes to the
// disk itself, so nothing of it reaches standard error.
TEST_F(PanelWindowTest, AFailedSaveNamesItsReasonAndKeepsTheOldFile) {
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const QString folder = QDir::temp().filePath(
      QStringLiteral("kel-panel-fail-%1").arg(QCoreApplication::applicationPid()));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray old = "an older file\n";
  const struct {
    const char* name;
    const char* button;
    file::SaveStep step;
    int code;
    std::string said;
  } cases[] = {
      {"CSV, a full disk", "SaveCsv", file::SaveStep::write, ENOSPC,
       "The timeline could not be saved to %1: No space left on device."},
      {"PNG, a full disk", "SavePng", file::SaveStep::write, ENOSPC,
       "The window could not be saved as a picture to %1: No space left on device."},
      {"PNG, a read-only medium", "SavePng", file::SaveStep::create, EROFS,
       "The window could not be saved as a picture to %1: Read-only file system."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With its extension, which the dialog would add otherwise.
    const QString path =
        folder + (std::string_view(c.button) == "SaveCsv" ? "/saved.csv" : "/saved.png");
    {
      QFile there(path);
      ASSERT_TRUE(there.open(QIODevice::WriteOnly));
      there.write(old);
    }
    QTest::mouseClick(panel->findChild<QPushButton*>(c.button), Qt::LeftButton);
    ::testing::internal::CaptureStderr();
    {
      const file::ScopedSaveFault fault(c.step, c.code, 100);
      answerSaveDialog(path);
    }
    EXPECT_EQ(withoutPlatformNotices(::testing::internal::GetCapturedStderr()), "");
    // The box comes from the loop, once the handler has returned.
    ASSERT_TRUE(QTest::qWaitFor([] { return !test::visibleMessageBoxes().empty(); }, 5000));
    const auto boxes = test::visibleMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text(), QString::fromStdString(c.said).arg(path));
    boxes[0]->accept();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old) << "byte for byte";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QFileInfo(path).fileName()});
    QFile::remove(path);
  }
  QDir(folder).removeRecursively();
}

TEST_F(PanelWindowTest, ScreenReadersReadTheBrickTheProgramAndTheTimeline) {
  QTest::mouseClick(button("LOOP"), Qt::LeftButton);
  QTest::mouseClick(button("Start Task"), Qt::LeftButton);
  QTest::keyClick(site, Qt::Key_Return);
  QWidget* panel = panelWindow();
  ASSERT_NE(panel, nullptr);
  const auto description = [&](const char* name) {
    QWidget* widget = panel->findChild<QWidget*>(name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description).toStdString() : std::string();
  };
  EXPECT_NE(description("Brick").find("program 3 selected, task 0 running"), std::string::npos)
      << description("Brick");
  EXPECT_NE(description("Program").find("repeat 5 times  # pass 1 of 5\n    on A B C\n"),
            std::string::npos)
      << description("Program");
  EXPECT_EQ(description("Timeline").rfind("Following the clock, live ", 0), 0u)
      << description("Timeline");
  // The words are made as the reader asks: a second later they say where the run is then.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return description("Program").find("repeat 5 times  # pass 2 of 5\n") != std::string::npos;
      },
      3000))
      << description("Program");

  if (const char* path = std::getenv("KEL_PANEL_SCREENSHOT")) {
    QTest::qWait(2300);  // a few blinks on the timeline
    QTest::qWait(50);
    ASSERT_TRUE(panel->grab().save(QString::fromUtf8(path)));
  }
}

// The language the test's windows are made in, set before any of them is made.
class MadeInLanguage {
 protected:
  explicit MadeInLanguage(const char* language) : scope_(language) {}

 private:
  text::LanguageScope scope_;
};

class PanelWindowLanguage : public ::testing::WithParamInterface<const char*>,
                            private MadeInLanguage,
                            public PanelWindowTest {
 protected:
  PanelWindowLanguage() : MadeInLanguage(GetParam()) {}
};

// The panel in each language as Qt's own fonts measure it, not the headless layer's even
// widths: every caption, label and tooltip fits its place, opened beside the main window and
// at the least size it takes.
TEST_P(PanelWindowLanguage, EveryTextFitsItsPlaceAsQtMeasuresIt) {
  ASSERT_NE(site, nullptr);
  test::doubleClick(site, QPoint(40, 30));
  QWidget* window = panelWindow();
  ASSERT_NE(window, nullptr);
  PanelForm* opened = panels.panel(runtime());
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

INSTANTIATE_TEST_SUITE_P(Languages, PanelWindowLanguage, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kel::panel
