/*
 * Makes button handlers fail on real windows and checks the error boxes that follow: how many
 * stand at once, what they say, where they lie and which window owns them. A last test checks
 * where an oversized window is put. The tests of boxes click "Fail" from steps that run inside the
 * message loop, then find the boxes with messageBoxes() and read them back through Win32 calls. A
 * step that has to wait for boxes returns false and is tried again. When the steps are through,
 * WM_CLOSE is posted to the window and the loop must end with 0.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "tests/platform/ui/test_form.h"
#include "tests/win32/loop_script.h"

// The bound on error boxes, their place beside the window and the window's own place, on the
// system's windows through the toolkit's real message loop.
namespace {

using Step = kel::test::LoopScript::Step;

constexpr const char* kText = "The brick does not answer.";

// The screen without the taskbar, in the same screen coordinates GetWindowRect uses. cbSize must
// be set before the call, or GetMonitorInfoW fails and the rectangle stays empty.
RECT workArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

RECT rectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// Rectangles that only touch do not meet: one that ends at x = 300 and one that starts at 300
// share no pixel, so a box may stand flush against the window.
bool meet(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

// The text of a box: its static that is no icon.
std::string boxText(HWND box) {
  // The icon is a Static too, so the type bits of the style tell the two apart. A box without a
  // text part gives an empty string.
  for (HWND s : kel::test::childrenOfClass(box, L"Static"))
    if ((GetWindowLongW(s, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return kel::test::windowText(s);
  return {};
}

// The window pointer is null if the form's window is not the Win32 one, so a test must check it
// before top(), fail() or run() uses it.
class Win32ErrorBoxes : public testing::Test {
 protected:
  Win32ErrorBoxes() {
    form.show();
    window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form.window());
  }
  HWND top() const { return window->handle(); }
  // SendMessageW returns only when the click has been handled, so all the failures have happened
  // by the time this returns.
  void fail(int times) const {
    for (int i = 0; i < times; ++i) SendMessageW(window->child("Fail"), BM_CLICK, 0, 0);
  }
  std::size_t lines() const {
    const std::string text = errors.str();
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  // The script must exist before form.run() blocks in the loop, since its steps run from there.
  // Steps may capture a test's locals by reference, because the loop is over when this returns.
  void run(std::vector<Step> steps) {
    kel::test::LoopScript script(
        std::move(steps), [this] { PostMessageW(top(), WM_CLOSE, 0, 0); },
        std::chrono::seconds(60));
    EXPECT_EQ(form.run(), 0);
    EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
  }

  // Members are built in this order and destroyed in reverse, so what the application and the form
  // are made from must stay declared above them.
  kel::ui::win32::Win32Toolkit toolkit;
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  kel::ui::win32::Win32FormWindow* window = nullptr;
};

// 51 failures must give 50 boxes: 49 with the plain text, and one whose text adds 1 more, so 49 +
// 2 accounts for all of them. Closing one box makes room, and the next failure gets a box again.
TEST_F(Win32ErrorBoxes, FiftyBoxesBesideTheWindowThenTheNewestCountsTheRest) {
  ASSERT_NE(window, nullptr);
  std::vector<HWND> boxes;
  run({{"fifty-one failures",
        [&] {
          fail(51);
          return true;
        }},
       {"fifty boxes",
        [&] {
          boxes = kel::test::messageBoxes();
          // At least 50, not exactly: with 51 boxes the step goes on and the exact count in the
          // next one fails, instead of waiting for a number that never comes.
          return boxes.size() >= 50;
        }},
       {"beside the window, on the screen, the newest counting one more",
        [&] {
          EXPECT_EQ(boxes.size(), 50u);
          const RECT main = rectOf(top());
          const RECT screen = workArea(top());
          std::vector<std::string> texts;
          for (HWND box : boxes) {
            const RECT r = rectOf(box);
            EXPECT_FALSE(meet(r, main));
            EXPECT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right &&
                        r.bottom <= screen.bottom);
            texts.push_back(boxText(box));
          }
          EXPECT_EQ(std::count(texts.begin(), texts.end(), kText), 49);
          EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kText) + " (and 1 more)"),
                    1);
          EXPECT_EQ(errors.str(), "Kelmora: The brick does not answer.\n");
          // A message box normally disables its owner; here the window must stay usable under all
          // fifty.
          EXPECT_TRUE(IsWindowEnabled(top()));
          return true;
        }},
       {"OK on the oldest",
        [&] {
          // Posted, so this step ends before the box closes. It relies on messageBoxes() listing
          // the oldest box last.
          PostMessageW(boxes.back(), WM_COMMAND, IDOK, 0);
          return true;
        }},
       {"room for one more",
        [&] {
          // The next failure has to wait for the freed place: with 50 boxes still up it would be
          // counted, not shown.
          if (kel::test::messageBoxes().size() != 49) return false;
          fail(1);
          return true;
        }},
       {"its box comes, beside the window too", [&] {
          const auto now = kel::test::messageBoxes();
          if (now.size() < 50) return false;
          EXPECT_EQ(now.size(), 50u);
          for (HWND box : now) EXPECT_FALSE(meet(rectOf(box), rectOf(top())));
          // Still the one line from the first round: the failure that got its own box added none.
          EXPECT_EQ(lines(), 1u);
          return true;
        }}});
}

// With a second window shown after the main one, on the side of the screen where the main
// window is, the main window's boxes still stand beside it and are owned by it; the second
// window's own failure gets a box owned by it and beside it.
TEST(Win32ErrorBoxesOfTwoWindows, EachBoxBelongsToTheWindowWhoseHandlerFailed) {
  kel::ui::win32::Win32Toolkit toolkit;
  std::ostringstream errors;
  kel::ui::Application application{toolkit, "Kelmora", errors};
  kel::test::ViewControlClass view;
  const RECT screen = workArea(GetDesktopWindow());
  const int left = static_cast<int>(screen.left);
  const int top = static_cast<int>(screen.top);
  kel::test::TestForm::Definition mainDefinition = kel::test::kTestDefinition;
  mainDefinition.bounds = {left, top, 300, 200};
  kel::test::TestForm::Definition otherDefinition = kel::test::kTestDefinition;
  otherDefinition.name = "Other";
  // Leaves 120 pixels between the windows and fills the rest of the work area. If that is 1920
  // wide and starts at 0, the main window covers 0 to 300 and the other 420 to 1920.
  otherDefinition.bounds = {left + 420, top, static_cast<int>(screen.right - screen.left) - 420,
                            static_cast<int>(screen.bottom - screen.top)};
  kel::test::TestForm main{application, view.registry, mainDefinition};
  kel::test::TestForm other{application, view.registry, otherDefinition};
  main.show();
  // Shown last on purpose of the check: boxes that simply went to the newest window would fail the
  // owner test below.
  other.show();
  auto* mainWindow = dynamic_cast<kel::ui::win32::Win32FormWindow*>(main.window());
  auto* otherWindow = dynamic_cast<kel::ui::win32::Win32FormWindow*>(other.window());
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_NE(otherWindow, nullptr);
  const HWND mainTop = mainWindow->handle();
  const HWND otherTop = otherWindow->handle();

  kel::test::LoopScript script(
      {{"six failures of the main window",
        [&] {
          for (int i = 0; i < 6; ++i) SendMessageW(mainWindow->child("Fail"), BM_CLICK, 0, 0);
          return true;
        }},
       {"their boxes, the main window's and beside it",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.size() < 6) return false;
          EXPECT_EQ(boxes.size(), 6u);
          for (HWND box : boxes) {
            EXPECT_EQ(GetWindow(box, GW_OWNER), mainTop);
            EXPECT_FALSE(meet(rectOf(box), rectOf(mainTop)));
          }
          EXPECT_TRUE(IsWindowEnabled(mainTop));
          // Clicked only after the six boxes are checked, so that no box of the second window can
          // be among them.
          SendMessageW(otherWindow->child("Fail"), BM_CLICK, 0, 0);
          return true;
        }},
       {"the second window's box, its own and beside it",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.size() < 7) return false;
          const auto own = std::find_if(boxes.begin(), boxes.end(), [&](HWND box) {
            return GetWindow(box, GW_OWNER) == otherTop;
          });
          EXPECT_NE(own, boxes.end());
          // EXPECT_NE does not stop the step, and the end iterator must not be dereferenced.
          if (own != boxes.end()) {
            EXPECT_FALSE(meet(rectOf(*own), rectOf(otherTop)));
          }
          EXPECT_TRUE(IsWindowEnabled(otherTop));
          for (HWND box : boxes) PostMessageW(box, WM_COMMAND, IDOK, 0);
          return true;
        }},
       {"every box closed", [] { return kel::test::messageBoxes().empty(); }}},
      [&] { PostMessageW(mainTop, WM_CLOSE, 0, 0); }, std::chrono::seconds(60));
  EXPECT_EQ(main.run(), 0);
  EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
}

// A window larger than the screen keeps its size and shows its top-left corner.
TEST(Win32WindowPlacement, AWindowLargerThanTheScreenShowsItsTopLeftCorner) {
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  const RECT screen = workArea(GetDesktopWindow());
  kel::test::TestForm::Definition big = kel::test::kTestDefinition;
  // Starts inside the work area but is 300 wider and 100 taller than it. For a work area of 1920
  // by 1040 at 0, 0 that asks for 2220 by 1140 at 200, 150, and the window must appear at 0, 0 in
  // that size.
  big.bounds = {static_cast<int>(screen.left) + 200, static_cast<int>(screen.top) + 150,
                static_cast<int>(screen.right - screen.left) + 300,
                static_cast<int>(screen.bottom - screen.top) + 100};
  kel::test::TestForm form{application, view.registry, big};
  form.show();
  auto* window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form.window());
  ASSERT_NE(window, nullptr);
  // Read straight after show(), with no loop run, so the place must be settled by then.
  const RECT r = rectOf(window->handle());
  EXPECT_EQ(r.left, screen.left);
  EXPECT_EQ(r.top, screen.top);
  EXPECT_EQ(r.right - r.left, big.bounds.width);
  EXPECT_EQ(r.bottom - r.top, big.bounds.height);
}

}  // namespace
