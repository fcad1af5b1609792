#include "platform/ui/error_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/test_form.h"

// The bound on error boxes and their place, as a person meets them on the headless layer.
namespace {

using kel::ui::ErrorBoxes;
using kel::ui::headless::ErrorBox;
using kel::view::Rect;

constexpr const char* kText = "The brick does not answer.";

class ErrorBoxesTest : public testing::Test {
 protected:
  ErrorBoxesTest() { form.show(); }
  void fail(int times) {
    for (int i = 0; i < times; ++i) toolkit.click("Fail");
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream in(errors.str());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  const ErrorBox& newestOpen() const {
    const auto& boxes = toolkit.errorBoxes();
    const auto found = std::find_if(boxes.rbegin(), boxes.rend(), [](auto& b) { return b.open; });
    if (found == boxes.rend()) throw std::logic_error("no box is open");
    return *found;
  }

  kel::ui::headless::HeadlessToolkit toolkit;
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
};

TEST_F(ErrorBoxesTest, FiftyBoxesOpenAndEachFurtherFailureCountsOnTheNewestAndGoesToErrors) {
  fail(50);
  ASSERT_EQ(toolkit.openErrorBoxes(), 50u);
  EXPECT_TRUE(std::ranges::all_of(toolkit.errorBoxes(), [](const ErrorBox& b) {
    return b == ErrorBox{"Kelmora", kText};
  }));
  EXPECT_EQ(errors.str(), "") << "a failure with its own box is not written";

  fail(1);
  EXPECT_EQ(toolkit.errorBoxes().size(), 50u) << "the 51st failure opens no box";
  EXPECT_EQ(newestOpen().text, std::string(kText) + " (and 1 more)");
  EXPECT_EQ(toolkit.errorBoxes()[48].text, kText) << "only the newest box counts";
  EXPECT_EQ(lines(), std::vector<std::string>{"Kelmora: The brick does not answer."});

  fail(136);
  EXPECT_EQ(toolkit.errorBoxes().size(), 50u);
  EXPECT_EQ(newestOpen().text, std::string(kText) + " (and 137 more)");
  EXPECT_EQ(application.errorBoxes().more(), 137u);
  EXPECT_EQ(lines().size(), 137u);
  EXPECT_FALSE(application.exitCode()) << "the program runs on";
}

// Closing a box makes room: the next failure opens a box in the closed one's place, and the
// count stays on the box that carries it.
TEST_F(ErrorBoxesTest, ClosingABoxMakesRoomForOneMoreInItsPlace) {
  fail(52);
  const Rect closedPlace = toolkit.errorBoxes()[10].bounds;
  toolkit.closeErrorBox(10);
  EXPECT_EQ(toolkit.openErrorBoxes(), 49u);

  fail(1);
  ASSERT_EQ(toolkit.errorBoxes().size(), 51u);
  const ErrorBox& fresh = toolkit.errorBoxes().back();
  EXPECT_TRUE(fresh.open);
  EXPECT_EQ(fresh.text, kText);
  EXPECT_EQ(fresh.bounds, closedPlace);
  EXPECT_EQ(toolkit.errorBoxes()[49].text, std::string(kText) + " (and 2 more)");
  EXPECT_EQ(lines().size(), 2u);

  // Full again: the new box is the newest and counts from 1.
  fail(1);
  EXPECT_EQ(toolkit.errorBoxes().size(), 51u);
  EXPECT_EQ(toolkit.errorBoxes().back().text, std::string(kText) + " (and 1 more)");
  EXPECT_EQ(lines().size(), 3u);

  EXPECT_THROW(toolkit.closeErrorBox(10), std::logic_error) << "a box closes once";
  for (std::size_t i = 0; i < toolkit.errorBoxes().size(); ++i)
    if (toolkit.errorBoxes()[i].open) toolkit.closeErrorBox(i);
  EXPECT_EQ(application.errorBoxes().open(), 0u);
  fail(1);
  EXPECT_EQ(toolkit.errorBoxes().back().text, kText);
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(ErrorBoxesTest, EveryBoxLiesOnTheScreenAndNoneMeetsTheMainWindow) {
  const Rect main = form.bounds();
  for (const Rect screen : {Rect{0, 0, 1024, 768}, Rect{0, 0, 1920, 1080}}) {
    SCOPED_TRACE(screen.width);
    toolkit.setScreen(screen);
    const std::size_t first = toolkit.errorBoxes().size();
    fail(50);
    for (std::size_t i = first; i < toolkit.errorBoxes().size(); ++i) {
      SCOPED_TRACE(i);
      const Rect box = toolkit.errorBoxes()[i].bounds;
      EXPECT_FALSE(box.meets(main));
      EXPECT_GE(box.left, screen.left);
      EXPECT_LE(box.right(), screen.right());
      EXPECT_LE(box.bottom(), screen.bottom());
      toolkit.closeErrorBox(i);
    }
  }
}

// A second window, shown after the main one and beside it: the boxes of the main window's
// handlers still stand beside the main window and belong to it, and the second window's own
// failures stand beside the second, each window with a cascade of its own.
TEST(ErrorBoxesOfTwoWindows, EachBoxStandsBesideTheWindowWhoseHandlerFailed) {
  kel::ui::headless::HeadlessToolkit toolkit;
  toolkit.setScreen(Rect{0, 0, 1024, 768});
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  kel::test::TestForm::Definition mainDefinition = kel::test::kTestDefinition;
  mainDefinition.bounds = Rect{0, 0, 300, 200};
  kel::test::TestForm::Definition otherDefinition = kel::test::kTestDefinition;
  otherDefinition.name = "Other";
  otherDefinition.bounds = Rect{420, 0, 604, 768};  // the main window's side of the screen is free
  kel::test::TestForm main{application, view.registry, mainDefinition};
  kel::test::TestForm other{application, view.registry, otherDefinition};
  main.show();
  other.show();

  for (int i = 0; i < 12; ++i) toolkit.click("Fail");  // the main window's button
  other.component<kel::ui::Timer>("Tick").setEnabled(true);
  other.failTicks = 2;
  toolkit.advance(std::chrono::milliseconds(100));
  ASSERT_EQ(toolkit.errorBoxes().size(), 14u);

  for (std::size_t i = 0; i < toolkit.errorBoxes().size(); ++i) {
    SCOPED_TRACE(i);
    const ErrorBox& box = toolkit.errorBoxes()[i];
    kel::test::TestForm& owner = i < 12 ? main : other;
    EXPECT_EQ(box.window, owner.window());
    EXPECT_FALSE(box.bounds.meets(owner.bounds()));
  }
  // Its first box starts a cascade of its own, lined up with it, whatever the main one holds.
  EXPECT_EQ(toolkit.errorBoxes()[12].bounds.top, other.bounds().top);
  EXPECT_GT(toolkit.errorBoxes()[13].bounds.top, toolkit.errorBoxes()[12].bounds.top);
}

// The bound itself is the class's: a limit of 0 writes every failure and opens nothing.
TEST(ErrorBoxLimit, ALimitOfZeroOpensNoBoxAndWritesEveryFailure) {
  kel::ui::headless::HeadlessToolkit toolkit;
  std::ostringstream errors;
  ErrorBoxes boxes(toolkit, "Kelmora", errors, 0);
  boxes.report("one\ntwo");
  boxes.report("three");
  EXPECT_TRUE(toolkit.errorBoxes().empty());
  EXPECT_EQ(errors.str(), "Kelmora: one two\nKelmora: three\n");
}

}  // namespace
