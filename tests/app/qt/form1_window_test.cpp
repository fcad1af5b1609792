/*
 * Shows Form1 as real Qt widgets, with a fake brick behind it, and compares them with the window
 * definition: place, caption, font, stacking and accessible name. Further tests cover the Tab
 * order and the two ways of ending the event loop. The fixture creates and shows the form and then
 * looks the native window up by name; widgets are found under it by their component names. Since
 * form.run blocks, a test that uses it must queue its user action beforehand.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/form1.h"
#include "app/form1_definition.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/support/recording_control.h"

namespace kel::app {
namespace {

// Counts the close events a widget receives.
class CloseCounter final : public QObject {
 public:
  int closes = 0;

 protected:
  // Only counts. The base class returns false, so the event still reaches the widget and a close
  // would take its normal course.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return QObject::eventFilter(watched, event);
  }
};

class Form1Window : public testing::Test {
 protected:
  Form1Window() {
    form.create();
    form.show();
    window = kel::test::qtWindow("Form1");
  }
  // Gives null when no child has both this name and this type. The length is passed along because
  // a string_view need not end in a zero byte.
  template <class W>
  W* widget(std::string_view name) const {
    return window->findChild<W*>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }

  // The order of these members matters: the form refers to the application and the brick's
  // registry, so it is declared after them and destroyed before them.
  kel::ui::qt::QtToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  TForm1 form{application, brick.registry};
  QWidget* window = nullptr;
};

TEST_F(Form1Window, EveryComponentStandsWhereTheDefinitionPutsIt) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Kelmora");
  // No frame under the offscreen platform: the outer size is the inside.
  EXPECT_EQ(window->frameGeometry(), QRect(212, 107, 544, 375));
  EXPECT_EQ(window->font().pixelSize(), 11);

  for (const auto& row : form1::kComponents) {
    SCOPED_TRACE(std::string(row.name));
    // A timer has no widget to look up; its state is checked after the loop.
    if (row.kind == kel::ui::ComponentKind::timer) continue;
    auto* w = widget<QWidget>(row.name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const QRect want(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height);
    const QString caption =
        QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size()));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(accessible, nullptr);
    switch (row.kind) {
      case kel::ui::ComponentKind::button:
        EXPECT_EQ(w->geometry(), want);
        EXPECT_EQ(static_cast<QPushButton*>(w)->text(), caption);
        EXPECT_EQ(w->font().pixelSize(), 11);
        EXPECT_EQ(accessible->text(QAccessible::Name), caption);
        // A button lies above the group box that frames it.
        EXPECT_EQ(window->childAt(w->geometry().center()), w);
        break;
      case kel::ui::ComponentKind::label: {
        // Sized to its text in the font the platform really has.
        const QFontMetrics metrics(w->font());
        EXPECT_EQ(w->geometry(), QRect(want.topLeft(), QSize(metrics.horizontalAdvance(caption),
                                                             metrics.height())));
        EXPECT_EQ(static_cast<QLabel*>(w)->text(), caption);
        EXPECT_EQ(w->font().pixelSize(), 13);
        if (row.accessibleName.empty()) {
          EXPECT_EQ(accessible->text(QAccessible::Name), caption);
        } else {
          // A reading is heard under the caption that names it, and says itself as its value.
          EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.accessibleName);
          EXPECT_EQ(accessible->text(QAccessible::Value), caption);
        }
        break;
      }
      case kel::ui::ComponentKind::groupBox:
        EXPECT_EQ(w->geometry(), want);
        EXPECT_EQ(static_cast<QGroupBox*>(w)->title(), caption);
        EXPECT_EQ(w->font().pixelSize(), 11);
        // Group boxes have a place in the tab order of the definition, yet Tab must pass them by,
        // as the chain in the next test expects.
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        break;
      // Timers were skipped above, so this is the control host, Spirit1.
      default:
        EXPECT_EQ(w->geometry(), want);
        EXPECT_EQ(accessible->text(QAccessible::Name), "Brick") << "named for what it hosts";
        break;
    }
  }
  EXPECT_FALSE(form.Timer1.enabled());
}

TEST_F(Form1Window, TabWalksTheButtonsInTheirOrderThenTheSite) {
  // Button2 stands at both ends to show that Tab wraps round from the site to the first button.
  const char* const chain[] = {"Button2", "Button3",  "Button5",  "Button6", "Button7", "Button8",
                               "Button9", "Button10", "Button11", "Spirit1", "Button2"};
  window->activateWindow();
  // Qt reports a focus widget only while one of its windows is active, so the test waits for that
  // before it sets and reads the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  widget<QWidget>("Button2")->setFocus();
  for (const char* name : chain) {
    SCOPED_TRACE(name);
    // Checked before Tab is pressed: each round confirms where the previous Tab landed.
    ASSERT_EQ(QApplication::focusWidget(), widget<QWidget>(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(Form1Window, ExitEndsTheLoopWithZeroAndNoCloseEvent) {
  CloseCounter counter;
  window->installEventFilter(&counter);
  // A delay of zero queues the click until the loop runs. Clicked directly, Exit would come before
  // form.run had started the loop it is meant to end.
  QTimer::singleShot(0, [&] { QTest::mouseClick(widget<QPushButton>("Button5"), Qt::LeftButton); });
  EXPECT_EQ(form.run(), 0);
  EXPECT_EQ(brick->dispids(), std::vector<kel::com::DispId>{85});
  // Exit ends the loop itself and does not go through closing the window.
  EXPECT_EQ(counter.closes, 0);
  EXPECT_TRUE(window->isVisible());  // nothing closed it; it goes with the form
}

TEST_F(Form1Window, TheCloseBoxEndsTheLoopWithZeroAndNoBrickCall) {
  QTimer::singleShot(0, [&] { window->close(); });
  EXPECT_EQ(form.run(), 0);
  // Unlike Exit, which sends call 85 first.
  EXPECT_TRUE(brick->calls.empty());
}

}  // namespace
}  // namespace kel::app
