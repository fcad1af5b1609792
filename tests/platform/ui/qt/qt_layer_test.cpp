#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>

#include "platform/ui/component_classes.h"
#include "platform/ui/qt/qt_peer_classes.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/platform/ui/test_form.h"

namespace {

using std::chrono::milliseconds;

class QtLayer : public testing::Test {
 protected:
  QtLayer() {
    form.show();
    window = kel::test::qtWindow("TestForm");
  }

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
  const auto before = form.log.size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.log.size() > before; }, 3000));
}

TEST_F(QtLayer, EnterAndSpacePressTheFocusedButton) {
  auto* go = window->findChild<QPushButton*>("Go");
  ASSERT_NE(go, nullptr);
  go->setFocus();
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
  const QImage picture = site->grab().toImage();
  EXPECT_EQ(QColor(picture.pixel(36, 30)), QColor(200, 30, 40));
  EXPECT_EQ(view.control->paintedSize, (kel::view::Size{73, 65}));

  QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_EQ(view.control->events.size(), 2u);
  EXPECT_EQ(view.control->events[0].what, "press");
  EXPECT_EQ(view.control->events[1].what, "release");
  EXPECT_EQ(view.control->events[1].at, (kel::view::Point{5, 6}));

  auto* services = view.control->site();
  ASSERT_NE(services, nullptr);
  const auto asked = services->now();
  services->wakeAt(asked + milliseconds(30));
  EXPECT_TRUE(view.control->wakes.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.control->wakes.empty(); }, 2000));
  EXPECT_GE(view.control->wakes[0], asked + milliseconds(30));
}

TEST_F(QtLayer, DoubleClickEnterSpaceAndTheAccessibleActionOpenTheControl) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  QTest::mouseDClick(site, Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(view.control->opens, 1);

  site->setFocus();
  QTest::keyClick(site, Qt::Key_Return);
  QTest::keyClick(site, Qt::Key_Space);
  QTest::keyClick(site, Qt::Key_Enter);
  EXPECT_EQ(view.control->opens, 4);
  QTest::keyClick(site, Qt::Key_A);
  EXPECT_EQ(view.control->opens, 4) << "other keys open nothing";

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(site);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains("Open panel"));
  actions->doAction("Open panel");
  EXPECT_EQ(view.control->opens, 5);
}

TEST_F(QtLayer, TheSiteTellsAccessibilityClientsWhatTheControlShows) {
  auto* site = window->findChild<QWidget*>("Site");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->accessibleDescription(), "Brick idle");
  view.control->description = "Motor A on";
  view.control->site()->descriptionChanged();
  ASSERT_TRUE(QTest::qWaitFor([&] { return site->accessibleDescription() == "Motor A on"; }, 2000));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(site);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Description), "Motor A on");
  EXPECT_EQ(accessible->text(QAccessible::Name), "Site");
}

// A kind without a registration here would make every window holding one fail to open.
TEST(QtPeerClasses, EveryKindOfComponentHasOneNativePart) {
  const auto peers = kel::ui::qt::qtPeerClasses();
  for (const kel::ui::ComponentClass& kind : kel::ui::kComponentClasses) {
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(std::count_if(peers.begin(), peers.end(),
                            [&](const auto& peer) { return peer.kind == kind.kind; }),
              1);
  }
}

}  // namespace
