#include <gtest/gtest.h>
#include <ole2.h>
#include <oleacc.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "tests/brick_dll/loaded_brick.h"
#include "tests/brick_dll/test_site.h"

// The brick carries its panel wherever it is hosted: in a container that knows nothing of it,
// whose own plain loop runs, a person (or the container) opens it the ways the program's own
// window offers, and its windows are the DLL's.
namespace {

using kel::test::ask;
using kel::test::NativePtr;

constexpr RECT kSite{168, 160, 168 + 73, 160 + 65};

// A container's window, shown, with its own plain message loop: no dialog manager of ours.
struct Container {
  Container()
      : handle(CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               544, 375, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~Container() { DestroyWindow(handle); }
  HWND handle;
};

void pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds longest = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + longest;
  MSG message;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

struct Found {
  HMODULE module;
  HWND panel;
};

BOOL CALLBACK panelOf(HWND top, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(top, &process);
  wchar_t title[64];
  if (process == GetCurrentProcessId() && IsWindowVisible(top) &&
      GetWindowTextW(top, title, 64) > 0 && std::wstring(title) == L"Brick panel" &&
      reinterpret_cast<HMODULE>(GetClassLongPtrW(top, GCLP_HMODULE)) == found->module) {
    found->panel = top;
    return FALSE;
  }
  return TRUE;
}

// The shown panel whose window the DLL made, if there is one.
HWND dllPanel(const kel::test::LoadedBrick& dll) {
  Found found{dll.module(), nullptr};
  EnumWindows(&panelOf, reinterpret_cast<LPARAM>(&found));
  return found.panel;
}

// The colours of what `window` shows, as it prints itself.
std::set<COLORREF> printed(HWND window) {
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 73, 65);
  const HGDIOBJ before = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::set<COLORREF> frame;  // the one-pixel ring just inside the edge, where the frame goes
  for (int x = 1; x < 72; ++x) frame.insert(GetPixel(dc, x, 1));
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return frame;
}

void defaultAction(HWND face) {
  IAccessible* raw = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(face, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&raw)),
            S_OK);
  const auto accessible = NativePtr<IAccessible>::adopt(raw);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  ASSERT_EQ(accessible->get_accName(self, &text), S_OK);
  EXPECT_EQ(std::wstring(text ? text : L""), L"Brick");
  SysFreeString(text);
  text = nullptr;
  ASSERT_EQ(accessible->get_accDefaultAction(self, &text), S_OK);
  EXPECT_EQ(std::wstring(text ? text : L""), L"Open panel");
  SysFreeString(text);
  EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
}

struct Way {
  const char* name;
  std::function<void(HWND face, IOleObject& object, IOleClientSite& site, HWND parent)> open;
};

const Way kWays[] = {
    {"TheContainersOpenVerb",
     [](HWND, IOleObject& object, IOleClientSite& site, HWND parent) {
       EXPECT_EQ(object.DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, parent, &kSite), S_OK);
     }},
    {"ADoubleClickOnAnOutput",
     [](HWND face, IOleObject&, IOleClientSite&, HWND) {
       // Output B does nothing on a click, so a double-click there opens.
       PostMessageW(face, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(36, 28));
       PostMessageW(face, WM_LBUTTONUP, 0, MAKELPARAM(36, 28));
       PostMessageW(face, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(36, 28));
       PostMessageW(face, WM_LBUTTONUP, 0, MAKELPARAM(36, 28));
     }},
    {"EnterWhileItHasTheFocus",
     [](HWND face, IOleObject&, IOleClientSite&, HWND) {
       SetFocus(face);
       EXPECT_EQ(SendMessageW(face, WM_GETDLGCODE, 0, 0) & DLGC_WANTMESSAGE, 0)
           << "only Enter and Space are its own";
       MSG enter{face, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
       EXPECT_EQ(SendMessageW(face, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
                 DLGC_WANTMESSAGE)
           << "a container's dialog manager leaves Enter to it";
       PostMessageW(face, WM_KEYDOWN, VK_RETURN, 1);
     }},
    {"SpaceWhileItHasTheFocus",
     [](HWND face, IOleObject&, IOleClientSite&, HWND) {
       SetFocus(face);
       PostMessageW(face, WM_KEYDOWN, VK_SPACE, 1);
     }},
    {"AScreenReadersDefaultAction",
     [](HWND face, IOleObject&, IOleClientSite&, HWND) { defaultAction(face); }},
};

// A brick of the DLL's, made and active in place in `parent`, as a container hosts it; it goes
// (deactivated, closed, let go) when close() is called or it goes.
struct HostedBrick {
  HostedBrick(const kel::test::LoadedBrick& dll, kel::test::TestSite& site, HWND parent)
      : control(dll.create()) {
    object = ask<IOleObject>(control, IID_IOleObject);
    inPlace = ask<IOleInPlaceObject>(control, IID_IOleInPlaceObject);
    if (!object || !inPlace) return;
    EXPECT_EQ(object->SetClientSite(&site), S_OK);
    EXPECT_EQ(ask<IPersistStreamInit>(control, IID_IPersistStreamInit)->InitNew(), S_OK);
    EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, parent, &kSite), S_OK);
    EXPECT_EQ(inPlace->GetWindow(&face), S_OK);
  }
  ~HostedBrick() { close(); }
  void close() {
    if (!object) return;
    EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(object->SetClientSite(nullptr), S_OK);
    object = {};
    inPlace = {};
    control = {};
  }

  NativePtr<IUnknown> control;
  NativePtr<IOleObject> object;
  NativePtr<IOleInPlaceObject> inPlace;
  HWND face = nullptr;  // its window in the container's
};

class BrickDllPanel : public testing::TestWithParam<Way> {};

TEST_P(BrickDllPanel, OpensInAnyContainerAndGoesWithTheBrick) {
  kel::test::LoadedBrick dll;
  Container parent;
  kel::test::TestSite site(parent.handle, kSite);
  {
    HostedBrick brick(dll, site, parent.handle);
    ASSERT_NE(brick.face, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(brick.face, GWL_STYLE) & WS_TABSTOP);
    ASSERT_EQ(dllPanel(dll), nullptr);

    GetParam().open(brick.face, *brick.object, site, parent.handle);
    pumpUntil([&] { return dllPanel(dll) != nullptr; });
    const HWND panel = dllPanel(dll);
    ASSERT_NE(panel, nullptr) << "no panel of the DLL's was shown";

    // Asked again, it comes to the front: still one panel.
    EXPECT_EQ(brick.object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, parent.handle, &kSite), S_OK);
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(dllPanel(dll), panel);

    brick.close();
    EXPECT_FALSE(IsWindow(panel)) << "the panel goes with its brick";
  }
  EXPECT_EQ(site.references(), 0u);
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Ways, BrickDllPanel, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<Way>& way) { return way.param.name; });

TEST(BrickDllPanelWindow, TheFaceShowsWhereTabWentAndThePanelTabsInAForeignLoop) {
  kel::test::LoadedBrick dll;
  Container parent;
  kel::test::TestSite site(parent.handle, kSite);
  HostedBrick brick(dll, site, parent.handle);
  const HWND face = brick.face;
  ASSERT_NE(face, nullptr);

  SetFocus(parent.handle);
  const std::set<COLORREF> unfocused = printed(face);
  SetFocus(face);
  ASSERT_EQ(GetFocus(), face);
  const std::set<COLORREF> focused = printed(face);
  EXPECT_NE(focused, unfocused) << "the focus frame shows";

  ASSERT_EQ(brick.object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, parent.handle, &kSite), S_OK);
  pumpUntil([&] { return dllPanel(dll) != nullptr; });
  const HWND panel = dllPanel(dll);
  ASSERT_NE(panel, nullptr);
  HWND first = GetNextDlgTabItem(panel, nullptr, FALSE);
  ASSERT_NE(first, nullptr);
  SetFocus(first);
  ASSERT_EQ(GetFocus(), first);
  // The container's loop knows nothing of the panel; Tab still walks it.
  PostMessageW(first, WM_KEYDOWN, VK_TAB, 1);
  PostMessageW(first, WM_KEYUP, VK_TAB, 1 | (3u << 30));
  pumpUntil([&] { return GetFocus() != first; });
  EXPECT_NE(GetFocus(), first);
  EXPECT_TRUE(IsChild(panel, GetFocus())) << "Tab went to the panel's next control";
}

// Opened for a new user (no place kept), the panel stands beside the container's window on its
// screen and never over the container's buttons.
TEST(BrickDllPanelWindow, ItOpensBesideTheContainerAndClearOfItsButtons) {
  kel::test::LoadedBrick dll;
  Container parent;
  HKEY settings = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kelmora", 0, KEY_SET_VALUE, &settings) ==
      ERROR_SUCCESS) {
    RegDeleteValueW(settings, L"Panel/Place");
    RegCloseKey(settings);
  }
  const HWND button =
      CreateWindowExW(0, L"BUTTON", L"Exit", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 300, 200, 75,
                      25, parent.handle, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent.handle, nullptr);
  ASSERT_NE(button, nullptr) << GetLastError();
  kel::test::TestSite site(parent.handle, kSite);
  HostedBrick brick(dll, site, parent.handle);
  ASSERT_EQ(brick.object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, parent.handle, &kSite), S_OK);
  pumpUntil([&] { return dllPanel(dll) != nullptr; });
  const HWND panel = dllPanel(dll);
  ASSERT_NE(panel, nullptr);
  RECT shown{};
  RECT clicked{};
  GetWindowRect(panel, &shown);
  GetWindowRect(button, &clicked);
  RECT both{};
  EXPECT_FALSE(IntersectRect(&both, &shown, &clicked))
      << "the panel at " << shown.left << "," << shown.top << " covers the container's button";
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(panel, MONITOR_DEFAULTTONEAREST), &monitor));
  EXPECT_TRUE(shown.left >= monitor.rcWork.left && shown.top >= monitor.rcWork.top &&
              shown.right <= monitor.rcWork.right && shown.bottom <= monitor.rcWork.bottom)
      << "wholly on its screen";
}

}  // namespace
