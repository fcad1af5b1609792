#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <dlgs.h>
#include <oleacc.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "engine/time_text.h"
#include "panel/panel_layout.h"
#include "panel/panel_windows.h"
#include "platform/com/win32/container/ole_session.h"
#include "platform/com/win32/native/native_ptr.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "platform/ui/win32/window_classes.h"
#include "platform/ui/zoom.h"
#include "platform/win32/wide_text.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/win32/forgotten_panel_place.h"
#include "tests/win32/loop_script.h"

// The brick's panel on the Win32 layer: Form1 with the simulated brick and its panel on offer,
// as the Windows entry point makes them, driven through the running message loop.
namespace {

using kel::test::LoopScript;
using kel::test::windowText;
using kel::ui::win32::Win32FormWindow;

class PanelWin32 : public testing::Test {
 protected:
  // The order matters: the brick's class is registered before the form that gets the registry is
  // built, the panels are attached to Spirit1 before the form's window is created, and the window
  // is asked for after create(). If the cast fails, main and site both stay null, which is why
  // several tests assert site first.
  PanelWin32() {
    kel::sim::registerSimulatedBrick(registry);
    form = std::make_unique<kel::app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
    main = dynamic_cast<Win32FormWindow*>(form->window());
    site = main ? main->child("Spirit1") : nullptr;
  }
  // Runs before the members are destroyed, so the form goes while the panels, registry,
  // application and toolkit it was built with still exist. If a test has already reset the form,
  // this does nothing.
  ~PanelWin32() override { form.reset(); }

  // Asks the hosted control for its PanelAccess interface. The reference is handed out after the
  // local pointers have let go, so use it while form still holds the control; after form.reset()
  // there is no control to ask.
  kel::sim::BrickRuntime& runtime() {
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    EXPECT_EQ(control.query(access), kel::com::hr::ok);
    return access->runtime();
  }
  // Looks up the panel that belongs to this brick's runtime and does not make one: the result is
  // null until something has opened it. A closed panel is still found, hidden, so a non-null
  // result does not mean that it is on screen; steps that need that also ask IsWindowVisible.
  Win32FormWindow* panel() {
    kel::panel::PanelForm* opened = panels.panel(runtime());
    return opened ? dynamic_cast<Win32FormWindow*>(opened->window()) : nullptr;
  }
  // Finds a panel control by its component name. It gives null while there is no panel, so a step
  // can poll it from the first round on.
  HWND part(const char* name) {
    Win32FormWindow* window = panel();
    return window ? window->child(name) : nullptr;
  }
  // Posts the key so that it passes through the running loop like typed input, including any
  // dialog key handling there. The call returns before the key has acted. The key-up carries a
  // repeat count of one and the previous-state and transition bits that Windows sets on every
  // WM_KEYUP.
  static void key(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }
  // Runs the form's loop until the main window closes. A script that did not get through fails the
  // test with the name of the step it was waiting in; the loop's exit code goes back to the
  // caller, which expects 0.
  int runUntilDone(LoopScript& script) {
    const int code = form->run();
    EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
    return code;
  }
  // Posted rather than sent, so that the window closes from the loop after the script's own
  // callback has returned, not underneath it.
  void closeMain() { PostMessageW(main->handle(), WM_CLOSE, 0, 0); }

  kel::test::ForgottenPanelPlace noPlace;  // first: forgotten again after the windows close
  kel::com::win32::OleSession ole;         // the imaging component lives in an apartment
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::com::ClassRegistry registry;
  kel::panel::PanelWindows panels{application};
  std::unique_ptr<kel::app::TForm1> form;
  // These two belong to the form's window and are not owned here; once form is reset they must not
  // be used.
  Win32FormWindow* main = nullptr;
  HWND site = nullptr;
};

// Gives an empty string when the call fails, since GetClassNameW then returns 0. A name longer
// than 63 characters would come back cut off.
std::wstring className(HWND window) {
  wchar_t name[64];
  const int length = GetClassNameW(window, name, 64);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// Form1 made afresh, as the program's next run makes it, with its panel opened by the open verb.
struct NextRun {
  NextRun(kel::ui::Application& application, const kel::com::ClassRegistry& registry)
      : panels(application), form(std::make_unique<kel::app::TForm1>(application, registry)) {
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
  }
  // The panel's window, or none where it did not open.
  HWND openPanel() {
    const auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&form->Spirit1.control());
    kel::com::ComPtr<kel::sim::PanelAccess> access;
    kel::com::ComPtr<kel::view::ViewObject> view;
    if (control.query(access) != kel::com::hr::ok || control.query(view) != kel::com::hr::ok)
      return nullptr;
    view->open();
    kel::panel::PanelForm* opened = panels.panel(access->runtime());
    return opened ? dynamic_cast<Win32FormWindow*>(opened->window())->handle() : nullptr;
  }
  kel::panel::PanelWindows panels;
  std::unique_ptr<kel::app::TForm1> form;
};

// The window handle from the first opening is kept across the steps: the same handle must still be
// the panel after Enter, disappear on close and be the one that becomes visible again on Space. A
// second or newly made panel window would break one of these.
TEST_F(PanelWin32, ADoubleClickOpensOnePanelThatClosesWithoutEndingTheLoopOrTouchingTheBrick) {
  ASSERT_NE(site, nullptr);
  std::string before;
  HWND panelWindow = nullptr;
  LoopScript script(
      {{"nothing made yet, then a double-click",
        [&] {
          EXPECT_EQ(panel(), nullptr) << "the panel is not made before it is asked for";
          // The double-click is posted without the press and release that come before it in real
          // input; this alone has to open the panel.
          PostMessageW(site, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 30));
          PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
          return true;
        }},
       {"the panel is shown",
        [&] {
          // Making and showing the panel are results of posted messages, so this waits for both.
          // Returning false is not a failure, just another round.
          if (!panel() || !IsWindowVisible(panel()->handle())) return false;
          panelWindow = panel()->handle();
          EXPECT_EQ(windowText(panelWindow), "Brick panel");
          SetFocus(site);
          key(site, VK_RETURN);  // asked again: the same panel
          return true;
        }},
       {"one panel only, then closed",
        [&] {
          EXPECT_EQ(panel()->handle(), panelWindow);
          int shown = 0;
          // With no parent given, FindWindowExW walks the top-level windows, each call going on
          // after the window found last. One panel gives shown = 1; a second one made by Enter
          // would give 2.
          for (HWND w = FindWindowExW(nullptr, nullptr, kel::ui::win32::kFormClass, L"Brick panel");
               w; w = FindWindowExW(nullptr, w, kel::ui::win32::kFormClass, L"Brick panel")) {
            ++shown;
          }
          EXPECT_EQ(shown, 1);
          // Taken just before the close, so that the next step can compare the brick's own text
          // from either side of it.
          before = windowText(site);
          PostMessageW(panelWindow, WM_CLOSE, 0, 0);
          return true;
        }},
       {"closed: the main window goes on",
        [&] {
          // Closing hides the window and keeps it: the last step waits for this same handle to
          // become visible again, which a destroyed window could not do.
          if (IsWindowVisible(panelWindow)) return false;
          EXPECT_EQ(windowText(site), before) << "closing it changes nothing on the brick";
          EXPECT_FALSE(panels.panel(runtime())->listening()) << "a closed panel does not listen";
          EXPECT_TRUE(IsWindowVisible(main->handle()));
          // BM_CLICK is sent, so the button's handler has finished and its new caption can be read
          // on the next line.
          SendMessageW(main->child("Button2"), BM_CLICK, 0, 0);  // "Verbindung?"
          EXPECT_EQ(windowText(main->child("Button2")), "OK");
          SetFocus(site);
          key(site, VK_SPACE);
          return true;
        }},
       {"Space opens it again", [&] { return IsWindowVisible(panelWindow) != FALSE; }}},
      [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// A quick double-click as the system delivers it: press, release, the double-click in place of the
// second press, release. On the face at its own size: the power switch at (10, 8), the display
// at (40, 8).
void doubleClick(HWND window, int x, int y) {
  // All four are posted, so the window gets them in this order from the loop. The coordinates are
  // relative to the window's own client area.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The count is told by the final state. The brick starts on; the double-click's press switches it
// off, its second press on again, and the single click off. Had the double-click counted once, the
// brick would end up on and the second step would wait until the script gave up.
TEST_F(PanelWin32, AQuickDoubleClickOnThePowerSwitchTogglesItTwiceAndOnlyTheDisplayOpens) {
  ASSERT_NE(site, nullptr);
  const kel::sim::Brick& brick = runtime().brick();
  LoopScript script({{"a double-click on the power switch, then one click",
                      [&] {
                        doubleClick(site, 10, 8);
                        PostMessageW(site, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
                        PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
                        return true;
                      }},
                     {"three clicks acted: off",
                      [&] {
                        if (brick.powered()) return false;
                        EXPECT_EQ(panel(), nullptr) << "the power switch acts; it opens nothing";
                        // This double-click starts with an ordinary press on the display, so the
                        // step after it also checks that the press did not switch the brick back
                        // on.
                        doubleClick(site, 40, 8);
                        return true;
                      }},
                     {"the display opened the panel, pressing nothing",
                      [&] {
                        if (!panel() || !IsWindowVisible(panel()->handle())) return false;
                        EXPECT_FALSE(brick.powered());
                        return true;
                      }}},
                    [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// With "Timer aus" nothing calls the brick; the face's power switch alone moves it, and the open
// panel shows it on its next repaint, its window text for screen readers with it.
TEST_F(PanelWin32, ThePanelFollowsTheFacesPowerSwitchWithNoCallsComing) {
  // The trace size stands for the calls made to the brick. It is noted once the panel shows the
  // brick on and compared at the end: if it is unchanged, both changes on the panel came from the
  // face's switch and not from a call.
  ASSERT_NE(site, nullptr);
  std::size_t calls = 0;
  // True when the text of the panel's Brick part begins with start; rfind from position 0 can
  // match at the very beginning or not at all. While there is no panel the part is null and the
  // answer is false.
  const auto brickSays = [&](const char* start) {
    return part("Brick") && windowText(part("Brick")).rfind(start, 0) == 0;
  };
  const auto clickPower = [&] {
    PostMessageW(site, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
    PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));
  };
  LoopScript script({{"Timer an, Timer aus, the panel opened",
                      [&] {
                        // Both clicks are sent, so the timer has been started and stopped again
                        // before Enter is even posted. No tick can come in between.
                        SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);
                        SendMessageW(main->child("Button8"), BM_CLICK, 0, 0);
                        SetFocus(site);
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"the panel shows the brick on, the link closed",
                      [&] {
                        if (!brickSays("Brick on, link closed")) return false;
                        calls = runtime().trace().size();
                        clickPower();
                        return true;
                      }},
                     {"off on the panel",
                      [&] {
                        if (!brickSays("Brick off")) return false;
                        clickPower();
                        return true;
                      }},
                     {"on again on the panel",
                      [&] {
                        // Compares the power alone; what the text says of the link after it is
                        // left open.
                        if (!brickSays("Brick on")) return false;
                        EXPECT_EQ(runtime().trace().size(), calls) << "no call came meanwhile";
                        return true;
                      }}},
                    [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// Everything but the last check happens before the loop runs: the accessible object is asked
// directly on this thread, and its default action is invoked the same way a screen reader would.
TEST_F(PanelWin32, ScreenReadersReadTheSiteAndOpenThePanelByItsDefaultAction) {
  IAccessible* raw = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(site, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&raw)),
            S_OK);
  // AccessibleObjectFromWindow hands over a reference that the caller must release; adopt takes it
  // over without adding another.
  const auto accessible = kel::com::win32::NativePtr<IAccessible>::adopt(raw);
  // CHILDID_SELF asks about the object itself and not about one of its children. The same VARIANT
  // serves for each question below.
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  // Each string returned here belongs to the caller and is freed after its check. The pointer is
  // set back to null before the next call, so that a freed string cannot be read or freed a second
  // time.
  ASSERT_EQ(accessible->get_accDefaultAction(self, &text), S_OK);
  EXPECT_EQ(std::wstring(text ? text : L""), L"Open panel");
  SysFreeString(text);
  text = nullptr;
  ASSERT_EQ(accessible->get_accName(self, &text), S_OK);
  EXPECT_EQ(std::wstring(text ? text : L""), L"Brick") << "named for what it hosts";
  SysFreeString(text);
  text = nullptr;
  ASSERT_EQ(accessible->get_accDescription(self, &text), S_OK);
  EXPECT_NE(kel::narrow(text ? text : L"").find("program"), std::string::npos)
      << "the description is what the brick shows";
  SysFreeString(text);
  // The action is asked for before the loop starts, so the script has a single step: wait until
  // the panel can be seen.
  EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
  LoopScript script(
      {{"the panel is shown", [&] { return panel() && IsWindowVisible(panel()->handle()); }}},
      [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// What the system's accessibility (MSAA) says of a window, as a screen reader asks for it.
struct Said {
  // Empty when the object gives no name, "(no object)" when the window has no accessible object at
  // all.
  std::string name;
  std::string value;
};
// Gathers name and value in one call for the checks below. A null window, such as a panel part
// that is not there yet, yields "(no object)" for both, so a comparison fails with a readable text
// instead of a crash.
Said said(HWND window) {
  IAccessible* raw = nullptr;
  if (!window || FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                                   reinterpret_cast<void**>(&raw)))) {
    return {"(no object)", "(no object)"};
  }
  const auto accessible = kel::com::win32::NativePtr<IAccessible>::adopt(raw);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  Said out;
  BSTR text = nullptr;
  // A getter may succeed with S_FALSE and leave the string null, so the pointer is tested along
  // with the result. SysFreeString accepts null, which lets the next line run in either case.
  if (SUCCEEDED(accessible->get_accName(self, &text)) && text) out.name = kel::narrow(text);
  SysFreeString(text);
  text = nullptr;
  if (SUCCEEDED(accessible->get_accValue(self, &text)) && text) out.value = kel::narrow(text);
  SysFreeString(text);
  return out;
}

TEST_F(PanelWin32, ReadersTellEachInputsControlsApartAndHearTheSpeedAsASpeed) {
  EXPECT_EQ(said(main->child("Label1")).name, "Sensor1");
  EXPECT_EQ(said(main->child("Label1")).value, "0") << "the reading is its value";
  EXPECT_EQ(said(main->child("Label2")).name, "Sensor2");
  EXPECT_EQ(said(main->child("Label4")).name, "Sensor1") << "a caption stays its own name";
  EXPECT_EQ(said(main->child("Button7")).name, "Timer an");
  LoopScript script(
      {{"the panel, nothing set up yet",
        [&] {
          key(site, VK_RETURN);
          return part("Press3") != nullptr;
        }},
       {"every input of kind none",
        [&] {
          EXPECT_EQ(said(part("Press3")).name, "Press input 3 (none)");
          EXPECT_EQ(said(part("Held3")).name, "Hold input 3 (none) down");
          EXPECT_EQ(said(part("Level3")).name, "Raw level of input 3 (none)");
          EXPECT_EQ(said(part("Speed")).name, "Speed");
          EXPECT_EQ(said(part("Speed")).value, "1x") << "not the step 0";
          // A painted part's words, made as the reader asks for the window's name.
          EXPECT_EQ(said(part("Brick")).name.rfind("Brick on, link closed", 0), 0u)
              << said(part("Brick")).name;
          EXPECT_EQ(said(part("Program")).name.rfind("Program 0  # no task downloaded", 0), 0u)
              << said(part("Program")).name;
          SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);  // "Timer an"
          return true;
        }},
       {"input 1 is touch: no level slider",
        [&] {
          if (IsWindowVisible(part("Level1"))) return false;
          EXPECT_EQ(said(part("Press1")).name, "Press input 1 (touch)");
          EXPECT_EQ(said(part("Held1")).name, "Hold input 1 (touch) down");
          EXPECT_EQ(said(part("Press2")).name, "Press input 2 (light)");
          EXPECT_TRUE(IsWindowVisible(part("Level2")));
          EXPECT_EQ(said(part("Level2")).name, "Light level of input 2");
          SetFocus(part("Level2"));
          key(part("Level2"), VK_END);
          SetFocus(part("Speed"));
          key(part("Speed"), VK_END);
          return true;
        }},
       {"the keys' values in words",
        [&] {
          if (runtime().clock().speed() != 100 || runtime().brick().inputValue(1) != 100)
            return false;
          EXPECT_EQ(said(part("Level2")).value, "100 %");
          EXPECT_EQ(said(part("Speed")).value, "100x");
          return true;
        }},
       // The readings as the window shows them, heard under their captions as they change.
       {"the readings follow the brick",
        [&] {
          if (said(main->child("Label2")).value != "100") return false;
          EXPECT_EQ(said(main->child("Label2")).name, "Sensor2");
          EXPECT_EQ(said(main->child("Label1")).name, "Sensor1");
          EXPECT_EQ(said(main->child("Label1")).value, "0");
          SendMessageW(part("Held1"), BM_CLICK, 0, 0);
          return true;
        }},
       {"a held touch input reads 1", [&] { return said(main->child("Label1")).value == "1"; }}},
      [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// On the system's windows: a person's size down to the minimum, every part where the layout puts
// it for the inside, and the next run opening where the panel was left (HKCU\Software\Kelmora).
TEST_F(PanelWin32, ThePanelIsResizableAndOpensWhereItWasLeftInTheNextRun) {
  // The place this test leaves behind is forgotten again, so that the program's own run later
  // in the same prefix opens its panel where a new user's would.
  struct ForgetPlace {
    ForgetPlace() { forget(); }
    ~ForgetPlace() { forget(); }
    static void forget() {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Place");
    }
  } forgetPlace;
  LoopScript script({{"the panel",
                      [&] {
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"shown", [&] { return panel() && IsWindowVisible(panel()->handle()); }}},
                    [&] { closeMain(); });
  ASSERT_EQ(runUntilDone(script), 0);
  ASSERT_NE(panel(), nullptr);
  const HWND window = panel()->handle();
  RECT frame{};
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
  EXPECT_TRUE(frame.left >= monitor.rcWork.left && frame.top >= monitor.rcWork.top &&
              frame.right <= monitor.rcWork.right && frame.bottom <= monitor.rcWork.bottom)
      << "wholly on the screen";

  for (const SIZE outer : {SIZE{620, 580}, SIZE{800, 620}}) {
    SCOPED_TRACE(outer.cx);
    SetWindowPos(window, nullptr, 10, 10, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT inside{};
    GetClientRect(window, &inside);
    for (const kel::panel::PartPlace& laid :
         kel::panel::layoutPanel({inside.right, inside.bottom})) {
      const HWND child = part(std::string(laid.name).c_str());
      ASSERT_NE(child, nullptr) << laid.name;
      RECT r{};
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, laid.place.left) << laid.name;
      EXPECT_EQ(r.top, laid.place.top) << laid.name;
      EXPECT_EQ(r.right - r.left, laid.place.width) << laid.name;
      EXPECT_EQ(r.bottom - r.top, laid.place.height) << laid.name;
    }
  }
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT smallest{0, 0, kel::panel::kMinimumInside.width, kel::panel::kMinimumInside.height};
  AdjustWindowRectEx(&smallest, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  EXPECT_EQ(limits.ptMinTrackSize.x, smallest.right - smallest.left) << "no smaller than this";
  EXPECT_EQ(limits.ptMinTrackSize.y, smallest.bottom - smallest.top);

  SetWindowPos(window, nullptr, 40, 30, 700, 600, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(window, &frame);
  SendMessageW(window, WM_CLOSE, 0, 0);  // closed: its place is kept
  form.reset();

  NextRun again(application, registry);
  const HWND reopened = again.openPanel();
  ASSERT_NE(reopened, nullptr);
  RECT now{};
  GetWindowRect(reopened, &now);
  EXPECT_EQ(now.left, frame.left);
  EXPECT_EQ(now.top, frame.top);
  EXPECT_EQ(now.right, frame.right);
  EXPECT_EQ(now.bottom, frame.bottom);
}

// Places someone edited in HKCU\Software\Kelmora: larger than any screen, far off it, at the end
// of the numbers, or no numbers at all. The panel opens wholly on the screen, as for a new user,
// at least its minimum size and clear of the main window's buttons, and closed it keeps a place
// it really had.
TEST_F(PanelWin32, APlaceEditedInTheRegistryIsTakenOnlyWhereItLiesOnTheScreen) {
  struct ForgetPlace {
    ~ForgetPlace() { RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Place"); }
  } forgetPlace;
  const std::wstring texts[] = {L"10,10,100000,100000", L"-5000,-5000,880,630",
                                L"2147483647,2147483647,2147483647,2147483647",
                                L"\x263a noise, not a place"};
  form.reset();
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(kel::narrow(text));
    ASSERT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Place", REG_SZ,
                        text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
    NextRun run(application, registry);
    const HWND window = run.openPanel();
    ASSERT_NE(window, nullptr);
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_TRUE(frame.left >= monitor.rcWork.left && frame.top >= monitor.rcWork.top &&
                frame.right <= monitor.rcWork.right && frame.bottom <= monitor.rcWork.bottom)
        << frame.left << "," << frame.top << " " << frame.right - frame.left << " x "
        << frame.bottom - frame.top;
    RECT inside{};
    GetClientRect(window, &inside);
    EXPECT_GE(inside.right, kel::panel::kMinimumInside.width);
    EXPECT_GE(inside.bottom, kel::panel::kMinimumInside.height);
    const HWND mainWindow = dynamic_cast<Win32FormWindow*>(run.form->window())->handle();
    int buttons = 0;
    for (HWND button = FindWindowExW(mainWindow, nullptr, L"Button", nullptr); button;
         button = FindWindowExW(mainWindow, button, L"Button", nullptr)) {
      if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) > BS_DEFPUSHBUTTON) continue;
      RECT r{};
      RECT both{};
      GetWindowRect(button, &r);
      EXPECT_FALSE(IntersectRect(&both, &r, &frame)) << windowText(button) << " covered";
      ++buttons;
    }
    EXPECT_GT(buttons, 0) << "the main window's push buttons were looked at";
    SendMessageW(window, WM_CLOSE, 0, 0);  // closed: the place it had is kept, whole
    wchar_t kept[128]{};
    DWORD bytes = sizeof kept;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Place", RRF_RT_REG_SZ,
                           nullptr, kept, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(kept), std::to_wstring(frame.left) + L"," + std::to_wstring(frame.top) +
                                      L"," + std::to_wstring(frame.right - frame.left) + L"," +
                                      std::to_wstring(frame.bottom - frame.top));
  }
}

// Ctrl+=, Ctrl+minus and Ctrl+0 reach the panel from its parts through the loop: a step larger
// (where the screen holds it whole), smaller, and as defined; the window can be sized no smaller
// than its parts need at that zoom.
TEST_F(PanelWin32, TheZoomKeysZoomThePanelFromItsPartsWithinItsScreen) {
  struct ForgetZoom {
    ~ForgetZoom() { RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Zoom"); }
  } forgetZoom;
  const auto withControl = [](HWND window, WPARAM code) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    key(window, code);
  };
  const auto leaveControl = [] {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  };
  const auto smallest = [&] {
    MINMAXINFO limits{};
    SendMessageW(panel()->handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    return limits.ptMinTrackSize;
  };
  kel::panel::PanelForm* zoomed = nullptr;
  POINT least{};
  bool room = false;
  LoopScript script(
      {{"the panel",
        [&] {
          key(site, VK_RETURN);
          return true;
        }},
       {"shown, Ctrl+minus on its call list",
        [&] {
          if (!panel() || !IsWindowVisible(panel()->handle())) return false;
          zoomed = panels.panel(runtime());
          least = smallest();
          SetFocus(part("Trace"));
          withControl(part("Trace"), VK_OEM_MINUS);
          return true;
        }},
       {"a step smaller, then Ctrl+0",
        [&] {
          if (zoomed->zoom() != 90) return false;
          EXPECT_LT(smallest().x, least.x);
          withControl(part("Trace"), '0');
          return true;
        }},
       {"as defined, then Ctrl+= on the timeline",
        [&] {
          if (zoomed->zoom() != 100) return false;
          EXPECT_EQ(smallest().x, least.x);
          MONITORINFO monitor{};
          monitor.cbSize = sizeof monitor;
          GetMonitorInfoW(MonitorFromWindow(panel()->handle(), MONITOR_DEFAULTTONEAREST), &monitor);
          room = kel::ui::zoomed(least.x, 110) <= monitor.rcWork.right - monitor.rcWork.left &&
                 kel::ui::zoomed(least.y, 110) <= monitor.rcWork.bottom - monitor.rcWork.top;
          SetFocus(part("Timeline"));
          withControl(part("Timeline"), VK_OEM_PLUS);
          return true;
        }},
       {"a step larger where the screen holds it",
        [&] {
          if (room ? zoomed->zoom() != 110 : zoomed->Note.text().empty()) return false;
          leaveControl();
          if (room) {
            RECT frame{};
            GetWindowRect(panel()->handle(), &frame);
            EXPECT_GE(frame.right - frame.left, smallest().x) << "grown to its parts";
            EXPECT_GT(smallest().x, least.x);
          } else {
            EXPECT_EQ(zoomed->zoom(), 100);
          }
          return true;
        }}},
      [&] {
        leaveControl();
        closeMain();
      });
  EXPECT_EQ(runUntilDone(script), 0);
}

TEST_F(PanelWin32, EveryComponentIsMadeAndTabWalksThemInTheirOrder) {
  LoopScript script({{"a call, then the panel",
                      [&] {
                        SendMessageW(main->child("Button2"), BM_CLICK, 0, 0);
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"shown", [&] { return panel() && IsWindowVisible(panel()->handle()); }}},
                    [&] { closeMain(); });
  ASSERT_EQ(runUntilDone(script), 0);
  ASSERT_NE(panel(), nullptr);
  const struct {
    const char* name;
    const wchar_t* windowClass;
    LONG style;
  } parts[] = {
      {"Brick", L"KelmoraCanvas", 0},           {"Program", L"KelmoraCanvas", 0},
      {"Timeline", L"KelmoraCanvas", 0},        {"Pause", L"Button", BS_AUTOCHECKBOX},
      {"Step", L"Button", BS_PUSHBUTTON},       {"Speed", TRACKBAR_CLASSW, 0},
      {"Reset", L"Button", BS_PUSHBUTTON},      {"Press1", L"Button", BS_PUSHBUTTON},
      {"Held1", L"Button", BS_AUTOCHECKBOX},    {"Level1", TRACKBAR_CLASSW, 0},
      {"Press2", L"Button", BS_PUSHBUTTON},     {"Held2", L"Button", BS_AUTOCHECKBOX},
      {"Level2", TRACKBAR_CLASSW, 0},           {"Press3", L"Button", BS_PUSHBUTTON},
      {"Held3", L"Button", BS_AUTOCHECKBOX},    {"Level3", TRACKBAR_CLASSW, 0},
      {"TaskNumber", TRACKBAR_CLASSW, 0},       {"RunTask", L"Button", BS_PUSHBUTTON},
      {"StopTask", L"Button", BS_PUSHBUTTON},   {"CopyTrace", L"Button", BS_PUSHBUTTON},
      {"SaveCsv", L"Button", BS_PUSHBUTTON},    {"SavePng", L"Button", BS_PUSHBUTTON},
      {"SaveInputs", L"Button", BS_PUSHBUTTON}, {"Trace", L"ListBox", 0},
  };
  // No input is set up yet: each reads a raw level, and a touch sensor on it can be pressed all
  // the same. Nothing is downloaded: the task's Run and Stop are disabled, which takes them off
  // the tab chain until there is a task to start.
  for (const char* name : {"Press1", "Held1", "Press2", "Held2", "Press3", "Held3"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsWindowEnabled(part(name)));
  }
  EXPECT_FALSE(IsWindowEnabled(part("RunTask")));
  EXPECT_FALSE(IsWindowEnabled(part("StopTask")));
  const HWND top = panel()->handle();
  HWND at = GetNextDlgTabItem(top, nullptr, FALSE);
  for (const auto& row : parts) {
    SCOPED_TRACE(row.name);
    const HWND window = part(row.name);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lstrcmpiW(className(window).c_str(), row.windowClass), 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK & row.style, row.style);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP);
    if (!IsWindowEnabled(window)) continue;
    EXPECT_EQ(at, window) << "the tab chain follows the definition's order";
    at = GetNextDlgTabItem(top, at, FALSE);
  }
  EXPECT_EQ(at, part("Brick")) << "and comes round again";
  EXPECT_EQ(className(part("Note")), L"Static");
  EXPECT_NE(windowText(part("Brick")).find("program"), std::string::npos)
      << "a canvas carries what it shows as its text: " << windowText(part("Brick"));
  EXPECT_EQ(SendMessageW(part("Trace"), LB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(runtime().trace().size()));
  EXPECT_GT(SendMessageW(part("Trace"), LB_GETCOUNT, 0, 0), 0) << "the calls so far";
}

// Reads one entry of a list box; an index outside the list makes LB_GETTEXTLEN answer LB_ERR and
// gives an empty string.
std::wstring listLine(HWND list, int index) {
  const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  // The reported length leaves out the closing null that LB_GETTEXT writes, so there is room for
  // one more, which the resize below cuts off again. A line of 5 characters is read into 6 and
  // trimmed to 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Gives an empty string if another window holds the clipboard open or there is no Unicode text on
// it.
std::wstring clipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  std::wstring text;
  // The handle stays the clipboard's property: it is locked and unlocked but not freed, and the
  // text is copied out before the clipboard is closed.
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// "Timer an" polls three sensors five times a second: the reads fold into three lines with their
// counts, and "Copy" puts the list as shown on the clipboard, one line each.
TEST_F(PanelWin32, RepeatedReadsFoldAndTheCallListCopiesToTheClipboard) {
  std::wstring copied;
  std::vector<std::wstring> shown;
  LoopScript script({{"LOOP, Timer an, the panel",
                      [&] {
                        SendMessageW(main->child("Button10"), BM_CLICK, 0, 0);
                        SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);
                        SetFocus(site);
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"the newest read folded three times",
                      [&] {
                        const HWND list = part("Trace");
                        // The newest call is the first line. The step waits until that line ends
                        // in the count "  x3", which takes three rounds of polling; the size is
                        // tested first, as size() - 4 would wrap round on a shorter line.
                        const std::wstring top = list ? listLine(list, 0) : std::wstring();
                        if (top.size() < 4 || top.compare(top.size() - 4, 4, L"  x3") != 0)
                          return false;
                        // The lines are read, copied and fetched from the clipboard within one
                        // step. The loop handles no timer message meanwhile, so the list cannot
                        // gain a call between the reading and the copy.
                        const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
                        for (int i = 0; i < count; ++i) shown.push_back(listLine(list, i));
                        SendMessageW(part("CopyTrace"), BM_CLICK, 0, 0);
                        copied = clipboardText();
                        return true;
                      }}},
                    [&] { closeMain(); });
  ASSERT_EQ(runUntilDone(script), 0);
  int reads = 0;
  bool download = false;
  std::wstring expected;
  // Rebuilds the expected clipboard text from the lines as shown, and sorts them on the way. Three
  // rounds of three sensors would make nine lines of reads; folded, there is at most one for each
  // sensor. The closing call with the result 0 shows that the download's entries were not pushed
  // out by the reads.
  for (const std::wstring& line : shown) {
    reads += line.find(L"ReadValue(") != std::wstring::npos ? 1 : 0;
    download = download || line.find(L"CloseTaskBlock() -> 0") != std::wstring::npos;
    expected += line + L"\r\n";
  }
  EXPECT_LE(reads, 3) << "the reads fold";
  EXPECT_TRUE(download) << "the download stays in the list";
  EXPECT_EQ(copied, expected) << "the list as shown, in the system's line ends";
}

// What `window` paints, every pixel, as it paints itself for a picture.
std::vector<COLORREF> paintedPixels(HWND window) {
  // Has the window draw itself into a bitmap in memory and copies that out. The result does not
  // depend on what covers the window on the screen, so two pictures differ only if the window drew
  // something different.
  RECT r{};
  GetClientRect(window, &r);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen and not the memory device context, which starts out with a monochrome
  // bitmap and would give a black-and-white picture.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // GetDIBits needs a bitmap that is not selected into a device context, so the old one is put
  // back first.
  SelectObject(dc, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  // The negative height asks for rows from the top down. At 32 bits a pixel the rows need no
  // padding, so width times height entries hold the whole picture. The values are just compared
  // with each other, not read as colours.
  info.bmiHeader.biHeight = -r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<COLORREF> pixels(static_cast<std::size_t>(r.right) *
                               static_cast<std::size_t>(r.bottom));
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(r.bottom), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// At its smallest the panel shows 7 lines; three runs' notes and the loop make 11: the wheel
// scrolls them, no further than their top.
TEST_F(PanelWin32, TheProgramScrollsByTheWheel) {
  std::vector<COLORREF> top;
  int runs = 0;
  // Positive notches turn the wheel away from the user, towards the top; negative ones go down.
  // The message is sent, so the pixels can be taken straight afterwards.
  const auto wheel = [&](int notches) {
    const HWND program = part("Program");
    SetFocus(program);
    SendMessageW(program, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * notches), MAKELPARAM(5, 5));
  };
  LoopScript script(
      {{"LOOP, the panel at its smallest, three runs at 100x",
        [&] {
          SendMessageW(main->child("Button10"), BM_CLICK, 0, 0);
          SetFocus(site);
          key(site, VK_RETURN);
          return true;
        }},
       {"shown",
        [&] {
          if (!panel() || !IsWindowVisible(panel()->handle())) return false;
          // Asks for far less than the window's minimum, so it ends up at its smallest size, where
          // the program has more lines than fit.
          SetWindowPos(panel()->handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
          // TBM_SETPOS moves the slider without telling its parent, so the WM_HSCROLL that a
          // user's move would cause is sent by hand. Position 4 is the 100x end of the slider,
          // which keeps the runs short.
          SendMessageW(part("Speed"), TBM_SETPOS, TRUE, 4);
          SendMessageW(panel()->handle(), WM_HSCROLL, 0, reinterpret_cast<LPARAM>(part("Speed")));
          return true;
        }},
       {"three runs",
        [&] {
          if (runtime().brick().taskRunning(0)) return false;
          // Each time the task is found idle, another run is started and the step stays where it
          // is. The first three idle rounds start one run each; in the fourth, runs is already 3,
          // no run is started and the step is done.
          if (runs++ < 3) {
            SendMessageW(main->child("Button6"), BM_CLICK, 0, 0);
            return false;
          }
          return true;
        }},
       {"scrolled down and back",
        [&] {
          // Goes up by more than there is to scroll, so the comparison starts from the top
          // wherever the view stood after the runs.
          wheel(20);
          top = paintedPixels(part("Program"));
          wheel(-1);
          EXPECT_NE(paintedPixels(part("Program")), top) << "further down";
          wheel(1);
          EXPECT_EQ(paintedPixels(part("Program")), top) << "and back up";
          wheel(5);
          EXPECT_EQ(paintedPixels(part("Program")), top) << "no further up than the top";
          return true;
        }}},
      [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
  EXPECT_FALSE(top.empty());
}

// What the level then does in Label2 is the panel's, tested on the headless layer
// (tests/panel/panel_behaviour_test.cpp); here the track bar's keys.
// The face on the main window and the panel's painted parts show where Tab went.
TEST_F(PanelWin32, TheFocusedFaceAndCanvasesShowAFocusMark) {
  // Counts the parts compared and labels failures with the count. The check after the loop proves
  // that the loop over the parts went through all three.
  int checked = 0;
  LoopScript script(
      {{"the panel",
        [&] {
          key(site, VK_RETURN);
          return true;
        }},
       {"shown, then each part without the focus and with it",
        [&] {
          if (!panel() || !IsWindowVisible(panel()->handle())) return false;
          // The loop variable hides the fixture's part(), hence the explicit this.
          for (const HWND part : {site, this->part("Brick"), this->part("Timeline")}) {
            SCOPED_TRACE(checked);
            // The picture without focus is taken with the focus on a neighbour in the same window:
            // Button2 for the face on the main window, Pause for the panel's parts. That way the
            // focus is the one thing that changes between the two pictures, not which window is
            // active.
            SetFocus(GetParent(part) == main->handle() ? main->child("Button2")
                                                       : this->part("Pause"));
            const std::vector<COLORREF> without = paintedPixels(part);
            SetFocus(part);
            EXPECT_EQ(GetFocus(), part);
            EXPECT_NE(paintedPixels(part), without);
            ++checked;
          }
          return true;
        }}},
      [&] { closeMain(); });
  ASSERT_EQ(runUntilDone(script), 0);
  EXPECT_EQ(checked, 3);
}

// The handle found in the second step is kept for the third, which sends the next key to the same
// slider.
TEST_F(PanelWin32, TheKeysMoveALightLevelOnThePanel) {
  HWND level = nullptr;
  LoopScript script({{"Timer an, then Enter on the face",
                      [&] {
                        SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);
                        SetFocus(site);
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"input 2 is a light input: its level is on offer",
                      [&] {
                        level = part("Level2");
                        // A slider that is there and enabled is not enough, since an input without
                        // a kind has one for its raw level. A range that ends at 100 shows that it
                        // has become the light level.
                        if (!level || !IsWindowEnabled(level) ||
                            SendMessageW(level, TBM_GETRANGEMAX, 0, 0) != 100) {
                          return false;
                        }
                        // A light input offers its level and no press button; input 1, a touch
                        // input, is the other way round.
                        EXPECT_FALSE(IsWindowEnabled(part("Press2")));
                        EXPECT_TRUE(IsWindowEnabled(part("Press1"))) << "input 1 is touch";
                        EXPECT_FALSE(IsWindowEnabled(part("Level1")));
                        SetFocus(level);
                        key(level, VK_END);  // all the way up
                        return true;
                      }},
                     {"100 on the brick",
                      [&] {
                        if (runtime().brick().inputValue(1) != 100) return false;
                        // A page is ten steps, so from 100 the brick must come to 90.
                        key(level, VK_PRIOR);  // a page down
                        return true;
                      }},
                     {"90 on the brick", [&] { return runtime().brick().inputValue(1) == 90; }}},
                    [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

// The window's tooltip control holds each control's tooltip, read back from the control itself,
// and a changed one follows.
TEST_F(PanelWin32, TheControlsShowTheirTooltips) {
  LoopScript script({{"Enter on the face",
                      [&] {
                        SetFocus(site);
                        key(site, VK_RETURN);
                        return true;
                      }},
                     {"every named control has its tooltip",
                      [&] {
                        if (!panel() || !IsWindowVisible(panel()->handle())) return false;
                        // This form is the panel's and hides the fixture's main form inside the
                        // step.
                        kel::panel::PanelForm& form = *panels.panel(runtime());
                        const kel::ui::win32::ToolTips& tips = panel()->tips();
                        EXPECT_EQ(className(tips.handle()), TOOLTIPS_CLASSW);
                        for (const char* name : {"Step", "Speed", "Held2", "Timeline", "Trace"}) {
                          SCOPED_TRACE(name);
                          const std::string says = tips.text(part(name));
                          EXPECT_FALSE(says.empty());
                          // The text held by the tooltip control is compared with the one set on
                          // the component of the same name, so the test does not repeat the
                          // wording.
                          EXPECT_EQ(says, form.component<kel::ui::Component>(name).toolTip());
                        }
                        EXPECT_EQ(tips.text(part("Input1")), "") << "a label says nothing";
                        // Set and read back within the step: a change, and removal by an empty
                        // text, must reach the native control at once, without waiting for the
                        // loop.
                        form.Reset.setToolTip("Starts over");
                        EXPECT_EQ(tips.text(part("Reset")), "Starts over");
                        form.Reset.setToolTip("");
                        EXPECT_EQ(tips.text(part("Reset")), "") << "taken away";
                        return true;
                      }}},
                    [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

TEST_F(PanelWin32, TouchClockAndTimelineWorkFromTheKeyboard) {
  std::string timeline;
  LoopScript script(
      {{"Timer an, then the panel",
        [&] {
          SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);
          key(site, VK_RETURN);
          return true;
        }},
       {"input 1 is touch",
        [&] {
          const HWND press = part("Press1");
          if (!press || !IsWindowEnabled(press)) return false;
          SetFocus(press);
          SendMessageW(press, WM_KEYDOWN, VK_SPACE, 0);
          EXPECT_EQ(runtime().brick().inputValue(0), 1) << "held down by Space";
          SendMessageW(press, WM_KEYUP, VK_SPACE, 0xC0000001);
          EXPECT_EQ(runtime().brick().inputValue(0), 0);
          const HWND held = part("Held1");
          SetFocus(held);
          SendMessageW(held, WM_KEYDOWN, VK_SPACE, 0);
          SendMessageW(held, WM_KEYUP, VK_SPACE, 0xC0000001);
          EXPECT_EQ(SendMessageW(held, BM_GETCHECK, 0, 0), BST_CHECKED);
          EXPECT_EQ(runtime().brick().inputValue(0), 1) << "held by the toggle";
          SendMessageW(part("Pause"), BM_CLICK, 0, 0);
          EXPECT_TRUE(runtime().clock().paused());
          SetFocus(part("Speed"));
          key(part("Speed"), VK_RIGHT);
          return true;
        }},
       {"the next speed",
        [&] {
          if (runtime().clock().speed() != 2) return false;
          EXPECT_EQ(windowText(part("SpeedLabel")), "Speed: 2x");
          key(part("Speed"), VK_END);  // the fastest
          return true;
        }},
       {"100x, and running again",
        [&] {
          if (runtime().clock().speed() != 100) return false;
          SendMessageW(part("Pause"), BM_CLICK, 0, 0);
          EXPECT_FALSE(runtime().clock().paused());
          return true;
        }},
       {"more than the timeline's ten seconds have passed",
        [&] {
          if (runtime().brick().now() < std::chrono::seconds(12)) return false;
          SendMessageW(part("Pause"), BM_CLICK, 0, 0);
          timeline = windowText(part("Timeline"));
          SetFocus(part("Timeline"));
          key(part("Timeline"), VK_LEFT);  // a second back
          return true;
        }},
       {"the timeline scrolled back",
        [&] {
          const std::string now = windowText(part("Timeline"));
          if (now.rfind("Scrolled back. Timeline from ", 0) != 0 || now == timeline) return false;
          key(part("Timeline"), VK_END);
          key(part("Timeline"), VK_ADD);  // 5 s
          return true;
        }},
       {"+ shows five seconds up to now, following the clock",
        [&] {
          const auto now = runtime().brick().now();
          const auto at =
              std::chrono::duration_cast<std::chrono::milliseconds>(now - std::chrono::seconds(5));
          const std::string from = "Following the clock, live " + kel::sim::timeText(now) +
                                   ". Timeline from " + std::to_string(at.count() / 1000) + "." +
                                   std::to_string(1000 + at.count() % 1000).substr(1) + " s to ";
          return windowText(part("Timeline")).rfind(from, 0) == 0;
        }}},
      [&] { closeMain(); });
  EXPECT_EQ(runUntilDone(script), 0);
}

using kel::test::answerSaveDialog;

// Makes a full path from the current directory, as the path is typed into a save dialog, which may
// stand in another folder.
std::wstring inBuildFolder(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  return std::wstring(folder) + L"\\" + name;
}

// A file that does not exist reads as empty, so a step can poll with this until the file appears.
std::vector<std::uint8_t> fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes with the highest first, as PNG stores its numbers: 00 00 02 BC gives 2 * 256 +
// 188 = 700. The caller makes sure that at + 3 lies within the bytes.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The top byte is widened to unsigned first, because a value of 0x80 or more shifted by 24 does
  // not fit a signed int.
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
         bytes[at + 3];
}

// The panel's own picture of itself lands in the build folder: build/win32/ under the script.
TEST_F(PanelWin32, TheSaveDialogLeavesTheWindowsWorkingAndSavesThePanelAsPng) {
  const std::wstring picture = inBuildFolder(L"win32-panel-picture.png");
  DeleteFileW(picture.c_str());
  const HWND label2 = main->child("Label2");
  LoopScript script(
      {{"Timer an, LOOP running, then the panel",
        [&] {
          SendMessageW(main->child("Button7"), BM_CLICK, 0, 0);
          SendMessageW(main->child("Button10"), BM_CLICK, 0, 0);  // LOOP
          SendMessageW(main->child("Button6"), BM_CLICK, 0, 0);   // Start Task
          key(site, VK_RETURN);
          return true;
        }},
       {"Save PNG...",
        [&] {
          if (!panel() || !IsWindowVisible(panel()->handle())) return false;
          SendMessageW(part("SavePng"), BM_CLICK, 0, 0);
          return true;
        }},
       {"while the dialog is open, the main window works and polls",
        [&] {
          const HWND dialog = FindWindowW(L"#32770", L"Save the panel as a picture");
          if (!dialog || !IsWindowVisible(dialog)) return false;
          EXPECT_TRUE(IsWindowEnabled(main->handle()));
          EXPECT_TRUE(IsWindowEnabled(panel()->handle()));
          runtime().brick().setLightLevel(1, 70);
          // A person clicks into the main window and presses Tab there.
          SetFocus(main->child("Button2"));
          key(main->child("Button2"), VK_TAB);
          return true;
        }},
       {"Label2 follows", [&] { return windowText(label2) == "70"; }},
       {"Tab went through the main window's dialog manager",
        [&] { return GetFocus() == main->child("Button3"); }},
       {"a name is typed without its extension",
        [&] {
          return answerSaveDialog(L"Save the panel as a picture",
                                  picture.substr(0, picture.size() - 4));
        }},
       {"the picture is written, the extension added",
        [&] { return fileBytes(picture).size() > 33; }},
       {"and the note says where",
        [&] {
          return windowText(part("Note")) ==
                 "Saved the picture of the panel to " + kel::narrow(picture) + ".";
        }}},
      [&] { closeMain(); }, std::chrono::seconds(30));
  EXPECT_EQ(runUntilDone(script), 0);
  const std::vector<std::uint8_t> png = fileBytes(picture);
  ASSERT_GT(png.size(), 33u);
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
  RECT inside{};
  GetClientRect(panel()->handle(), &inside);
  EXPECT_EQ(bigEndian(png, 16), static_cast<std::uint32_t>(inside.right)) << "its width";
  EXPECT_EQ(bigEndian(png, 20), static_cast<std::uint32_t>(inside.bottom)) << "its height";
}

}  // namespace
