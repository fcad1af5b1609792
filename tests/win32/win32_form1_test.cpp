/*
 * Builds TForm1 on the Win32 toolkit and compares its native windows with the component table:
 * classes, styles, fonts, places, stacking and tab order. The fixture creates and shows the form,
 * and the tests reach the controls by component name through child(). The brick behind the form
 * records its calls, which lets the two closing tests tell one way out from the other. The layout
 * checks read the windows straight after show(); the Tab and closing tests also run the message
 * loop.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form1_definition.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "platform/win32/wide_text.h"
#include "tests/support/recording_control.h"
#include "tests/win32/loop_script.h"

// Form1 as the Win32 layer builds it, against the recording control.
namespace {

using kel::ui::ComponentKind;

// The form has to be created, then shown, before its window is looked up. top() and child() give
// null when there is no Win32 window, so a test fails on a null handle instead of crashing.
class Form1Win32 : public testing::Test {
 protected:
  Form1Win32() {
    form.create();
    form.show();
    window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form.window());
  }
  HWND top() const { return window ? window->handle() : nullptr; }
  HWND child(std::string_view name) const { return window ? window->child(name) : nullptr; }

  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  // Takes the registry of the brick, which must therefore be declared above it and outlive it.
  kel::app::TForm1 form{application, brick.registry};
  kel::ui::win32::Win32FormWindow* window = nullptr;
};

// Holds up to 63 characters and the terminator; a longer class name would come back cut. A failed
// call returns length 0 and so gives an empty string.
std::wstring className(HWND window) {
  wchar_t name[64];
  const int length = GetClassNameW(window, name, 64);
  return std::wstring(name, static_cast<std::size_t>(length));
}

// A control that was never given a font answers WM_GETFONT with null. The result then stays all
// zero, with height 0 and no face name, and cannot match an expected font.
LOGFONTW fontOf(HWND window) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (handle) GetObjectW(handle, sizeof font, &font);
  return font;
}

// Where a child lies in its parent's client area.
RECT placeOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen to client
  // coordinates. With the parent's client area at 220, 130 on the screen, a child at 228, 140
  // comes out at 8, 10.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// What a line of text takes in a window's font, as the system draws it.
SIZE drawnSize(HWND window, const std::wstring& text) {
  const HDC dc = GetDC(window);
  // A fresh DC holds the system font, so the control's own must be selected before measuring, and
  // the old one put back before the DC is released.
  const HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only widens the rectangle to fit the text and draws nothing. DT_NOPREFIX counts an
  // ampersand as a character, matching the SS_NOPREFIX style the labels must have.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

TEST_F(Form1Win32, TheWindowHasItsOuterSizeFrameIncluded) {
  ASSERT_NE(window, nullptr);
  RECT outer{};
  GetWindowRect(top(), &outer);
  EXPECT_EQ(outer.left, 212);
  EXPECT_EQ(outer.top, 107);
  EXPECT_EQ(outer.right - outer.left, 544);
  EXPECT_EQ(outer.bottom - outer.top, 375);
  RECT inside{};
  GetClientRect(top(), &inside);
  // The client area must be smaller than the outer size, which shows that 544 by 375 includes the
  // frame.
  EXPECT_LT(inside.right, 544);
  EXPECT_LT(inside.bottom, 375 - 10);  // a caption bar, at least
  EXPECT_EQ(kel::test::windowText(top()), "Kelmora");
  EXPECT_TRUE(IsWindowVisible(top()));
  EXPECT_TRUE(GetWindowLongW(top(), GWL_STYLE) & WS_THICKFRAME);  // resizable
  EXPECT_FALSE(form.Timer1.enabled());
}

TEST_F(Form1Win32, EveryComponentIsTheStandardControlTheDefinitionAsksFor) {
  for (const auto& row : kel::app::form1::kComponents) {
    SCOPED_TRACE(std::string(row.name));
    const HWND w = child(row.name);
    if (row.kind == ComponentKind::timer) {
      // A timer has no native window, so looking it up by name must find nothing.
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindowVisible(w));
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    const RECT at = placeOf(w);
    const std::wstring caption = kel::widen(row.caption);
    EXPECT_EQ(at.left, row.bounds.left);
    EXPECT_EQ(at.top, row.bounds.top);
    const LOGFONTW font = fontOf(w);
    if (row.kind != ComponentKind::controlHost) {
      EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
      // A negative height is the character height in pixels. At 96 dpi, 10 points are 10 * 96 / 72
      // = 13.3, so -13, and 8 points are 10.7, so -11.
      EXPECT_EQ(font.lfHeight, row.kind == ComponentKind::label ? -13 : -11);
      EXPECT_EQ(kel::test::windowText(w), std::string(row.caption));
    }
    switch (row.kind) {
      case ComponentKind::button:
        EXPECT_EQ(className(w), L"Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_TRUE(style & WS_TABSTOP);
        EXPECT_EQ(at.right - at.left, row.bounds.width);
        EXPECT_EQ(at.bottom - at.top, row.bounds.height);
        break;
      case ComponentKind::groupBox:
        EXPECT_EQ(className(w), L"Button");
        // Push buttons and group boxes share the class Button; only the type bits of the style
        // tell them apart.
        EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_FALSE(style & WS_TABSTOP);
        EXPECT_EQ(at.right - at.left, row.bounds.width);
        EXPECT_EQ(at.bottom - at.top, row.bounds.height);
        break;
      case ComponentKind::label: {
        EXPECT_EQ(className(w), L"Static");
        EXPECT_TRUE(style & SS_NOPREFIX);
        EXPECT_FALSE(style & WS_TABSTOP);
        // Sized to its text in the font the system really draws it in.
        const SIZE drawn = drawnSize(w, caption);
        // Unlike the other kinds, a label is not held to the size in its row, because it follows
        // its text.
        EXPECT_EQ(at.right - at.left, drawn.cx);
        EXPECT_EQ(at.bottom - at.top, drawn.cy);
        break;
      }
      // Takes the control host; its size is checked against fixed numbers, not against the row.
      default:
        EXPECT_EQ(className(w), L"KelmoraSite");
        EXPECT_TRUE(style & WS_TABSTOP);
        EXPECT_EQ(at.right - at.left, 73);
        EXPECT_EQ(at.bottom - at.top, 65);
        break;
    }
  }
}

// The value labels in the definition are 7 x 16: the size "0" has in 10-point MS Sans Serif.
TEST_F(Form1Win32, AValueLabelGrowsWithItsNumber) {
  const RECT before = placeOf(child("Label1"));
  EXPECT_EQ(before.right - before.left, 7);
  EXPECT_EQ(before.bottom - before.top, 16);
  form.Label1.setText("1023");
  const RECT after = placeOf(child("Label1"));
  EXPECT_EQ(kel::test::windowText(child("Label1")), "1023");
  EXPECT_EQ(after.left, before.left);
  // Compared with a fresh measurement, so the check holds for whatever font the system picks. The
  // next line makes sure that the label really grew.
  EXPECT_EQ(after.right - after.left, drawnSize(child("Label1"), L"1023").cx);
  EXPECT_GT(after.right - after.left, 7);

  form.Button2.setCaption("Not OK");
  EXPECT_EQ(kel::test::windowText(child("Button2")), "Not OK");
}

TEST_F(Form1Win32, EachButtonLiesAboveTheGroupBoxThatFramesIt) {
  for (const auto& row : kel::app::form1::kComponents) {
    if (row.kind != ComponentKind::button) continue;
    SCOPED_TRACE(std::string(row.name));
    const kel::view::Point middle = row.bounds.centre();
    const POINT centre{middle.x, middle.y};
    // Returns the topmost child whose rectangle holds the point, so a group box stacked over its
    // button would be found in its place. The bounds are already in client coordinates and need no
    // mapping.
    EXPECT_EQ(ChildWindowFromPointEx(top(), centre, CWP_SKIPINVISIBLE), child(row.name));
  }
}

// Ten stops, with the first one repeated at the end to show that the walk wraps around.
TEST_F(Form1Win32, TabWalksTheButtonsInTheirOrderThenTheSite) {
  const char* const chain[] = {"Button2", "Button3",  "Button5",  "Button6", "Button7", "Button8",
                               "Button9", "Button10", "Button11", "Spirit1", "Button2"};
  // The dialog manager's own walk, and the one a person's Tab key makes through the loop.
  HWND at = GetNextDlgTabItem(top(), nullptr, FALSE);
  for (const char* name : chain) {
    SCOPED_TRACE(name);
    EXPECT_EQ(at, child(name));
    at = GetNextDlgTabItem(top(), at, FALSE);
  }
  std::vector<HWND> visited;
  std::size_t pressed = 0;
  kel::test::LoopScript script({{"walk the chain with Tab",
                                 [&] {
                                   // Notes the focus before each Tab, so 11 entries take 10 key
                                   // presses; the eleventh pass ends the step without pressing.
                                   visited.push_back(GetFocus());
                                   if (++pressed == std::size(chain)) return true;
                                   // Posted, not sent, so that the key passes through the message
                                   // loop, where Tab is turned into a change of focus.
                                   PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
                                   PostMessageW(GetFocus(), WM_KEYUP, VK_TAB, 0);
                                   return false;
                                 }}},
                               [&] { PostMessageW(top(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(form.run(), 0);
  ASSERT_TRUE(script.completed()) << script.stuckAt();
  // Must hold before the loop below uses the same index for both lists.
  ASSERT_EQ(visited.size(), std::size(chain));
  for (std::size_t i = 0; i < visited.size(); ++i) {
    SCOPED_TRACE(chain[i]);
    EXPECT_EQ(visited[i], child(chain[i]));
  }
}

TEST_F(Form1Win32, ExitEndsTheLoopWithZeroAfterCloseLinkAndLeavesTheWindowAlone) {
  // Waits in the queue until run() starts the loop; a sent click would run the handler before
  // there was a loop to end.
  PostMessageW(child("Button5"), BM_CLICK, 0, 0);
  EXPECT_EQ(form.run(), 0);
  EXPECT_EQ(brick->dispids(), std::vector<kel::com::DispId>{85});
  EXPECT_TRUE(IsWindowVisible(top()));  // nothing closed it; it goes with the form
}

TEST_F(Form1Win32, TheCloseBoxEndsTheLoopWithZeroAndNoBrickCall) {
  // The command the system sends when the close box is clicked. Unlike Button5, this way out makes
  // no brick call and takes the window off the screen.
  PostMessageW(top(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(form.run(), 0);
  EXPECT_TRUE(brick->calls.empty());
  EXPECT_FALSE(IsWindowVisible(top()));
}

}  // namespace
