#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error/error.h"
#include "platform/text/language.h"
#include "platform/text/translate.h"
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

// In each language, the longest sentences the brick says, a save failure with a long path, and
// the count of the failures beyond the bound on the newest box: every box shows its whole text
// on the screen, every line of it inside its label and the label inside the box.
class QtErrorBoxesInALanguage : public QtErrorBoxes,
                                public testing::WithParamInterface<const char*> {};

TEST_P(QtErrorBoxesInALanguage, EachBoxShowsItsWholeTextOnTheScreen) {
  ASSERT_NE(window, nullptr);
  const kel::text::LanguageScope language(GetParam());
  const bool english = std::string_view(GetParam()) == "en";
  const std::vector<kel::Message> sentences{
      kel::Message("Sensor mode %1$s is not available: use 0 (raw), 1 (boolean), 2 (transition "
                   "count), 3 (pulse count) or 4 (percent).",
                   7),
      kel::Message("The saved state of the brick control has version %1$s; only version %2$s "
                   "can be read.",
                   9, 1),
      kel::Message("The window could not be saved as a picture to %1$s: %2$s.",
                   "/home/klasse-7b/Dokumente/Informatik/Roboter/Stunde-12/zeitleiste.png",
                   "No space left on device"),
  };
  for (const kel::Message& sentence : sentences) {
    if (!english) {
      EXPECT_NE(kel::text::said(sentence), sentence.english());
    }
  }
  // Up to the bound, then three more that the newest box counts.
  for (std::size_t i = 0; i < kel::ui::ErrorBoxes::kLimit + 3; ++i) {
    const kel::Message& sentence = sentences[std::min(i, sentences.size() - 1)];
    application.deliver([&sentence] { throw kel::Error(sentence); }, form.window());
    QCoreApplication::processEvents();
  }
  const QRect screen = window->screen()->availableGeometry();
  const auto boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), kel::ui::ErrorBoxes::kLimit);
  const std::string counted = english ? " (and 3 more)" : " (und 3 weitere)";
  int counting = 0;
  for (QMessageBox* box : boxes) {
    const std::string text = box->text().toStdString();
    SCOPED_TRACE(text);
    counting += text.ends_with(counted) ? 1 : 0;
    EXPECT_TRUE(screen.contains(box->frameGeometry()));
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(box->rect().contains(label->geometry()));
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
  }
  EXPECT_EQ(counting, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, QtErrorBoxesInALanguage, testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

// With a second window shown after the main one, on the side of the screen where the main
// window is, the main window's boxes are still its children and stand beside it; the second
// window's own failure gets a box of its own, its child and beside it.
TEST(QtErrorBoxesOfTwoWindows, EachBoxBelongsToTheWindowWhoseHandlerFailed) {
  kel::ui::qt::QtToolkit toolkit;
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  kel::test::TestForm::Definition mainDefinition = kel::test::kTestDefinition;
  mainDefinition.bounds = {screen.x(), screen.y(), 300, 200};
  kel::test::TestForm::Definition otherDefinition = kel::test::kTestDefinition;
  otherDefinition.name = "Other";
  otherDefinition.bounds = {screen.x() + 420, screen.y(), screen.width() - 420, screen.height()};
  kel::test::TestForm main{application, view.registry, mainDefinition};
  kel::test::TestForm other{application, view.registry, otherDefinition};
  main.show();
  other.show();
  QWidget* mainWindow = kel::test::qtWindow("TestForm");
  QWidget* otherWindow = kel::test::qtWindow("Other");
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_NE(otherWindow, nullptr);

  const auto click = [](QWidget* window) {
    QTest::mouseClick(window->findChild<QPushButton*>("Fail"), Qt::LeftButton);
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 6; ++i) click(mainWindow);
  auto boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 6u);
  for (QMessageBox* box : boxes) {
    EXPECT_EQ(box->parentWidget(), mainWindow);
    EXPECT_FALSE(box->frameGeometry().intersects(mainWindow->frameGeometry()));
  }

  click(otherWindow);
  boxes = kel::test::visibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 7u);
  const auto own = std::find_if(boxes.begin(), boxes.end(), [&](QMessageBox* box) {
    return box->parentWidget() == otherWindow;
  });
  ASSERT_NE(own, boxes.end());
  EXPECT_FALSE((*own)->frameGeometry().intersects(otherWindow->frameGeometry()));
  for (QMessageBox* box : boxes) box->close();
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
