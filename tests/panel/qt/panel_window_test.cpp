#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "panel/panel_windows.h"
#include "platform/file/save_fault.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/platform/ui/qt/qt_find.h"

namespace kel::panel {
namespace {

// Form1 on the real window layer with the simulated brick and its panel on offer, as the
// program's entry point makes them.
class PanelWindowTest : public testing::Test {
 protected:
  PanelWindowTest() {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(form->Spirit1);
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
  QTest::mouseDClick(site, Qt::LeftButton, {}, QPoint(40, 30));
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
  const std::vector<QString> order{"Brick",  "Program", "Timeline", "Pause",  "Step",
                                   "Speed",  "Reset",   "Press1",   "Held1",  "Level1",
                                   "Press2", "Held2",   "Level2",   "Press3", "Held3",
                                   "Level3", "SaveCsv", "SavePng",  "Trace"};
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
  const auto shown = [&] { return timeline->accessibleDescription().toStdString(); };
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
void answerSaveDialog(const QString& path) {
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        dialog = qobject_cast<QFileDialog*>(test::qtWindow("SaveDialog"));
        return dialog && dialog->isVisible();
      },
      5000));
  EXPECT_NE(dialog->windowModality(), Qt::ApplicationModal) << "the main window stays usable";
  dialog->selectFile(path);
  // Over a file that is there the dialog first asks, in a box with a loop of its own; the
  // person says yes.
  QTimer::singleShot(0, [] {
    auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (QAbstractButton* yes = ask ? ask->button(QMessageBox::Yes) : nullptr) yes->click();
  });
  static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept, through its base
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

  QTest::mouseClick(panel->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
  answerSaveDialog(folder + "/loop.csv");
  QFile csv(folder + "/loop.csv");
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const std::string written = csv.readAll().toStdString();
  EXPECT_EQ(written, runtime().history().csv());
  EXPECT_EQ(written.rfind("time_ms,signal,value\n", 0), 0u);

  QTest::mouseClick(panel->findChild<QPushButton*>("SavePng"), Qt::LeftButton);
  answerSaveDialog(folder + "/panel.png");
  const QImage picture(folder + "/panel.png");
  EXPECT_EQ(picture.size(), panel->size());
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
    const QString path = folder + "/saved";
    {
      QFile there(path);
      ASSERT_TRUE(there.open(QIODevice::WriteOnly));
      there.write(old);
    }
    QTest::mouseClick(panel->findChild<QPushButton*>(c.button), Qt::LeftButton);
    testing::internal::CaptureStderr();
    {
      const file::ScopedSaveFault fault(c.step, c.code, 100);
      answerSaveDialog(path);
    }
    EXPECT_EQ(withoutPlatformNotices(testing::internal::GetCapturedStderr()), "");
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
              QStringList{"saved"});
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
  EXPECT_NE(description("Brick").find("program 3 selected, running: 0"), std::string::npos)
      << description("Brick");
  EXPECT_NE(description("Program").find("repeat 5 times\n    on A B C\n"), std::string::npos)
      << description("Program");
  EXPECT_EQ(description("Timeline").rfind("Timeline from ", 0), 0u) << description("Timeline");

  if (const char* path = std::getenv("KEL_PANEL_SCREENSHOT")) {
    QTest::qWait(2300);  // a few blinks on the timeline
    QTest::qWait(50);
    ASSERT_TRUE(panel->grab().save(QString::fromUtf8(path)));
  }
}

}  // namespace
}  // namespace kel::panel
