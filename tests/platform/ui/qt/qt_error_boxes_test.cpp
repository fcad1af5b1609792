#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "platform/ui/qt/qt_toolkit.h"
#include "tests/platform/ui/qt/qt_find.h"
#include "tests/platform/ui/test_form.h"

// The bound on error boxes, their place and the window's, on real Qt windows.
namespace {

constexpr const char* kText = "The brick does not answer.";

class QtErrorBoxes : public testing::Test {
 protected:
  QtErrorBoxes() {
    form.show();
    window = kel::test::qtWindow("TestForm");
  }
  ~QtErrorBoxes() override {
    for (QMessageBox* box : kel::test::visibleMessageBoxes()) box->close();
  }
  // Clicks "Fail" `times` times, letting each box come out of the loop.
  void fail(int times) {
    auto* button = window->findChild<QPushButton*>("Fail");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < times; ++i) {
      QTest::mouseClick(button, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
  }
  std::size_t lines() const {
    const std::string text = errors.str();
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  kel::ui::qt::QtToolkit toolkit;
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  QWidget* window = nullptr;
};

TEST_F(QtErrorBoxes, FiftyBoxesBesideTheWindowThenTheNewestCountsTheRest) {
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->availableGeometry();
  fail(50);
  auto boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 50u);
  for (QMessageBox* box : boxes) {
    SCOPED_TRACE(box->frameGeometry().topLeft().x());
    EXPECT_FALSE(box->frameGeometry().intersects(window->frameGeometry()));
    EXPECT_TRUE(screen.contains(box->frameGeometry()));
    EXPECT_EQ(box->text(), kText);
  }
  EXPECT_EQ(lines(), 0u);

  fail(3);
  boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 50u);
  const auto counting = std::count_if(boxes.begin(), boxes.end(), [](QMessageBox* box) {
    return box->text() == QString(kText) + " (and 3 more)";
  });
  EXPECT_EQ(counting, 1);
  // The counting box is wider, and still beside the window on the screen.
  for (QMessageBox* box : boxes) {
    EXPECT_FALSE(box->frameGeometry().intersects(window->frameGeometry()));
    EXPECT_TRUE(screen.contains(box->frameGeometry()));
  }
  EXPECT_EQ(errors.str().substr(0, errors.str().find('\n')), "Kelmora: The brick does not answer.");
  EXPECT_EQ(lines(), 3u);

  // OK on one makes room for the next failure's box, again beside the window.
  QTest::mouseClick(boxes.front()->button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_EQ(kel::test::visibleMessageBoxes().size(), 49u);
  fail(1);
  boxes = kel::test::visibleMessageBoxes();
  EXPECT_EQ(boxes.size(), 50u);
  for (QMessageBox* box : boxes)
    EXPECT_FALSE(box->frameGeometry().intersects(window->frameGeometry()));
  EXPECT_EQ(lines(), 3u);
}

// A window larger than the screen keeps its size and shows its top-left corner.
TEST(QtWindowPlacement, AWindowLargerThanTheScreenShowsItsTopLeftCorner) {
  kel::ui::qt::QtToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  kel::test::TestForm::Definition big = kel::test::kTestDefinition;
  big.bounds = {screen.x() + 200, screen.y() + 150, screen.width() + 300, screen.height() + 100};
  kel::test::TestForm form{application, view.registry, big};
  form.show();
  const QWidget* window = kel::test::qtWindow("TestForm");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
  EXPECT_EQ(window->frameGeometry().size(), QSize(big.bounds.width, big.bounds.height));
}

}  // namespace
