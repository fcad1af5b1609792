#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/form1.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "simulator/registration.h"
#include "tests/platform/ui/qt/qt_find.h"

namespace kel::app {
namespace {

// The real window on a real timer with the simulated brick, as a person would use it.
TEST(Form1WithSimulatedBrick, VerbindungReadsOkAndTimerAnShowsTheSensorsWithinASecond) {
  kel::ui::qt::QtToolkit toolkit;
  kel::ui::Application application(toolkit, "Kelmora");
  kel::com::ClassRegistry registry;
  kel::sim::registerSimulatedBrick(registry);
  TForm1 form(application, registry);
  form.create();
  form.show();
  QWidget* window = kel::test::qtWindow("Form1");
  ASSERT_NE(window, nullptr);

  auto* check = window->findChild<QPushButton*>("Button2");
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_EQ(check->text(), "OK");

  auto* light = window->findChild<QLabel*>("Label2");
  ASSERT_EQ(light->text(), "0");
  QTest::mouseClick(window->findChild<QPushButton*>("Button7"), Qt::LeftButton);
  EXPECT_EQ(light->text(), "0");  // not at once: on the first tick
  EXPECT_TRUE(QTest::qWaitFor([&] { return light->text() != "0"; }, 1000));
  EXPECT_EQ(light->text().toStdString(), form.Label2.text());
  EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "0");
  EXPECT_TRUE(kel::test::visibleMessageBoxes().empty());
}

}  // namespace
}  // namespace kel::app
