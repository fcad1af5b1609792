/*
 * Drives a form with one child window called Site through Win32 messages and checks what the
 * control hosted there records. The fixture shows the form and looks up the child's handle; most
 * checks then run as named steps while the form's message loop is running. A step returns true
 * once it is done, or false to be tried again, so a test posts input in one step and waits for its
 * effect in a later one. State shared between steps lives in the fixture or in locals captured by
 * reference, which outlive the loop.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "tests/platform/ui/test_form.h"
#include "tests/win32/loop_script.h"

// The control site on Win32: GDI painting, the mouse, wake-ups and the description.
namespace {

using std::chrono::milliseconds;

class Win32SiteTest : public testing::Test {
 protected:
  // The child is looked up only after the form is shown. If the form's window is not a
  // Win32FormWindow, the cast gives null and both pointers stay null.
  Win32SiteTest() {
    form.show();
    window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form.window());
    site = window ? window->child("Site") : nullptr;
  }
  void run(std::vector<kel::test::LoopScript::Step> steps) {
    // The script is a local built before the loop starts, so it stays alive for the whole of
    // form.run(). WM_CLOSE is posted, not sent, so the loop handles it after the callback has
    // returned.
    kel::test::LoopScript script(std::move(steps),
                                 [this] { PostMessageW(window->handle(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(form.run(), 0);
    EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
  }

  // Declaration order matters: the application takes the toolkit, and the form takes the
  // application and the view's registry. Members are built in this order and destroyed in reverse.
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  kel::ui::win32::Win32FormWindow* window = nullptr;
  HWND site = nullptr;
};

// The colour at (x, y) of what the site paints, through the system's own print path.
COLORREF printedPixel(HWND site, int x, int y) {
  const HDC screen = GetDC(site);
  const HDC dc = CreateCompatibleDC(screen);
  // Made from the window's DC because a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 73, 65);
  const HGDIOBJ before = SelectObject(dc, bitmap);
  // SendMessageW returns only after the site has handled the message, so the pixel can be read
  // straight away.
  SendMessageW(site, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF pixel = GetPixel(dc, x, y);
  // A bitmap must not be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(site, screen);
  return pixel;
}

TEST_F(Win32SiteTest, TheSitePaintsTheControlWithGdi) {
  ASSERT_NE(site, nullptr);
  RECT r{};
  GetWindowRect(site, &r);
  // Turns screen coordinates into the form's client coordinates; the count of 2 treats the RECT as
  // its two corner points.
  MapWindowPoints(nullptr, window->handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 73);
  EXPECT_EQ(r.bottom - r.top, 65);
  EXPECT_EQ(printedPixel(site, 36, 30), RGB(200, 30, 40));
  EXPECT_EQ(view.control->paintedSize, (kel::view::Size{73, 65}));

  // A change the control asks to show reaches the screen from the loop.
  run({{"shown once", [&] { return view.control->paints > 0; }},
       {"repaint",
        [&] {
          view.control->fill = {10, 120, 220};
          view.control->site()->invalidate();
          return true;
        }},
       {"on the screen", [&] {
          const HDC dc = GetDC(site);
          const COLORREF shown = GetPixel(dc, 36, 30);
          ReleaseDC(site, dc);
          return shown == RGB(10, 120, 220);
        }}});
}

TEST_F(Win32SiteTest, PressesAndReleasesReachTheControlWhereTheyHappened) {
  run({{"left and right",
        [&] {
          PostMessageW(site, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
          PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
          PostMessageW(site, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(70, 60));
          // The release lies left of the site. MAKELPARAM keeps 16 bits of each coordinate, so -3
          // travels as 0xFFFD and must be read back as signed; read as unsigned it would be 65533.
          PostMessageW(site, WM_RBUTTONUP, 0, MAKELPARAM(-3, 2));
          return true;
        }},
       {"all four arrived", [&] { return view.control->events.size() == 4; }},
       {"a press takes the focus, as a click on a control does", [&] {
          EXPECT_EQ(GetFocus(), site);
          return true;
        }}});
  const auto& e = view.control->events;
  ASSERT_EQ(e.size(), 4u);
  const struct {
    const char* what;
    kel::view::Point at;
    kel::view::MouseButton button;
  } want[] = {{"press", {5, 6}, kel::view::MouseButton::left},
              {"release", {7, 8}, kel::view::MouseButton::left},
              {"press", {70, 60}, kel::view::MouseButton::right},
              {"release", {-3, 2}, kel::view::MouseButton::right}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].what, want[i].what);
    EXPECT_EQ(e[i].at, want[i].at);
    EXPECT_EQ(e[i].button, want[i].button);
  }
}

TEST_F(Win32SiteTest, ADoubleClickReachesTheControlAsItsSecondPress) {
  run({{"a double-click's press, release, second press and release",
        [&] {
          PostMessageW(site, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
          PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
          // Windows delivers this message in place of the second WM_LBUTTONDOWN, so the control
          // should see four events, not five.
          PostMessageW(site, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6));
          PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
          return true;
        }},
       {"four mouse events", [&] { return view.control->events.size() == 4; }}});
  const char* want[] = {"press", "release", "double", "release"};
  ASSERT_EQ(view.control->events.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.control->events[i].what, want[i]);
    EXPECT_EQ(view.control->events[i].at, (kel::view::Point{5, 6}));
  }
  EXPECT_EQ(view.control->opens, 0) << "the control alone decides whether a double-click opens";
}

TEST_F(Win32SiteTest, EnterAndSpaceOpenTheControl) {
  run({{"Enter, Space, an auto-repeated Space, another key",
        [&] {
          PostMessageW(site, WM_KEYDOWN, VK_RETURN, 1);
          PostMessageW(site, WM_KEYDOWN, VK_SPACE, 1);
          // Bit 30 says the key was already down, which marks an auto-repeat. Enter and the first
          // Space make two opens; this message and the A key must add none.
          PostMessageW(site, WM_KEYDOWN, VK_SPACE, 1 | (1L << 30));
          PostMessageW(site, WM_KEYDOWN, 'A', 1);
          return true;
        }},
       {"two opens", [&] { return view.control->opens == 2; }}});
  // Checked again after the loop, since the step passes as soon as the count reaches two and a
  // later third open would otherwise go unnoticed.
  EXPECT_EQ(view.control->opens, 2);
  MSG enter{site, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_EQ(SendMessageW(site, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
            DLGC_WANTMESSAGE)
      << "the dialog manager leaves Enter to the site";
}

TEST_F(Win32SiteTest, AWakeUpComesFromTheLoopNoEarlierThanAsked) {
  auto* services = view.control->site();
  ASSERT_NE(services, nullptr);
  kel::view::SiteServices::Clock::time_point asked;
  run({{"ask",
        [&] {
          asked = services->now();
          services->wakeAt(asked + milliseconds(30));
          services->wakeAt(asked + milliseconds(60));  // replaces the first
          // Asking for a wake-up must not call the control from inside wakeAt.
          EXPECT_TRUE(view.control->wakes.empty());
          return true;
        }},
       {"woken", [&] { return !view.control->wakes.empty(); }},
       {"once only", [&] {
          // Waiting until 200 ms leaves time for both the 30 ms and the 60 ms request to fire, so
          // a replaced request that still fired would make the count two.
          if (services->now() < asked + milliseconds(200)) return false;
          return view.control->wakes.size() == 1;
        }}});
  ASSERT_EQ(view.control->wakes.size(), 1u);
  EXPECT_GE(view.control->wakes[0], asked + milliseconds(60));
}

TEST_F(Win32SiteTest, TheSitesTextIsWhatTheControlSaysItShows) {
  EXPECT_EQ(kel::test::windowText(site), "Brick idle");
  run({{"the control changes",
        [&] {
          view.control->description = "Motor A on";
          view.control->site()->descriptionChanged();
          // Read back once the control's call is over, not inside it.
          EXPECT_EQ(kel::test::windowText(site), "Brick idle");
          return true;
        }},
       {"the text follows", [&] { return kel::test::windowText(site) == "Motor A on"; }}});
}

}  // namespace
