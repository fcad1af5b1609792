#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "simulator/registration.h"
#include "tests/win32/test_server/protocol.h"
#include "tests/win32/test_server_client.h"

// The program's window as a control container, hosting the registered strict test control the
// way a standard container hosts a control made with a framework.
namespace {

using kel::com::Variant;

constexpr const char* kCreated =
    "GetMiscStatus;SetClientSite;Load;SetAdvise;FindConnectionPoint;Advise";
constexpr const char* kActivated = ";DoVerb(-5,168,160,73,65)";

struct HostedForm {
  HostedForm() {
    kel::sim::registerSimulatedBrick(registry);
    kel::com::win32::useSystemClasses(registry);
    form = std::make_unique<kel::app::TForm1>(application, registry);
    server = std::make_unique<kel::test::TestServerClient>(form->Spirit1.control());
  }
  void show() {
    form->create();
    form->show();
    window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form->window());
  }
  HWND top() const { return window ? window->handle() : nullptr; }
  HWND controlWindow() const {
    return top() ? FindWindowExW(top(), nullptr, L"KelmoraTestControl", nullptr) : nullptr;
  }

  kel::com::ClassRegistry registry;
  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  std::unique_ptr<kel::app::TForm1> form;
  std::unique_ptr<kel::test::TestServerClient> server;
  kel::ui::win32::Win32FormWindow* window = nullptr;
};

RECT placeOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

COLORREF printedPixel(HWND window, int x, int y) {
  const HDC screen = GetDC(window);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 73, 65);
  const HGDIOBJ before = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF pixel = GetPixel(dc, x, y);
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(window, screen);
  return pixel;
}

// The control gets its client site first, as it asks, then its state, the view sink and the
// event connection while the form is built; once the window exists it is activated in place in
// the site's rectangle, and its window stands where the site stands.
TEST(ControlSite, CreatesAndActivatesTheControlInTheOrderItAsksFor) {
  HostedForm f;
  EXPECT_EQ(f.server->containerLog(), kCreated);
  EXPECT_EQ(f.server->loadedState(), "000001008B070000B806000000000000010001000000");
  f.show();
  ASSERT_NE(f.top(), nullptr);
  EXPECT_EQ(f.server->containerLog(), std::string(kCreated) + kActivated);

  const HWND control = f.controlWindow();
  ASSERT_NE(control, nullptr) << "no in-place window";
  EXPECT_EQ(GetParent(control), f.top());
  const RECT r = placeOf(control);
  EXPECT_EQ(r.left, 168);
  EXPECT_EQ(r.top, 160);
  EXPECT_EQ(r.right - r.left, 73);
  EXPECT_EQ(r.bottom - r.top, 65);
  EXPECT_EQ(printedPixel(control, 36, 32), kel::test::server::kWindowColour);
  // In the site's place: just beneath the site's own (hidden) window, and the tab stop after
  // the last button, as Spirit1's tab order 11 says.
  const HWND site = f.window->child("Spirit1");
  EXPECT_FALSE(IsWindowVisible(site));
  EXPECT_EQ(GetWindow(site, GW_HWNDNEXT), control);
  EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP);
  const HWND lastButton = f.window->child("Button11");
  EXPECT_EQ(GetNextDlgTabItem(f.top(), lastButton, FALSE), control);
}

TEST(ControlSite, AControlWithoutAWindowIsDrawnInTheSite) {
  HostedForm f;
  f.server->setWindowless(true);
  f.show();
  EXPECT_EQ(f.controlWindow(), nullptr);
  const HWND site = f.window->child("Spirit1");
  EXPECT_TRUE(IsWindowVisible(site));
  EXPECT_EQ(printedPixel(site, 36, 32), kel::test::server::kDrawColour);
  EXPECT_NE(f.server->containerLog().find(std::string(kActivated) + ";Draw"), std::string::npos)
      << f.server->containerLog();
}

// Each event reaches its slot with its arguments in their types; OnAsyncronBrickError's
// Description comes back to the control as the slot left it.
TEST(ControlSite, EveryEventReachesItsSlot) {
  HostedForm f;
  f.show();
  std::vector<std::string> heard;
  auto& e = f.form->Spirit1.Events;
  using kel::brick::TSpirit;
  auto note = [&](std::string what) { heard.push_back(std::move(what)); };
  e.OnInputChange = [&](TSpirit&, std::int16_t n, std::int16_t v) {
    note("InputChange " + std::to_string(n) + " " + std::to_string(v));
  };
  e.OnVariableChange = [&](TSpirit&, std::int16_t n, std::int16_t v) {
    note("VariableChange " + std::to_string(n) + " " + std::to_string(v));
  };
  e.OnRetransmitInfo = [&](TSpirit&, std::int16_t n) {
    note("RetransmitInfo " + std::to_string(n));
  };
  e.OnDownloadDone = [&](TSpirit&, std::int16_t c, std::int16_t n) {
    note("DownloadDone " + std::to_string(c) + " " + std::to_string(n));
  };
  e.OnDownloadTime = [&](TSpirit&, std::int32_t ms) { note("DownloadTime " + std::to_string(ms)); };
  e.OnAsyncronBrickError = [&](TSpirit&, std::int16_t n, std::string& d) {
    note("AsyncronBrickError " + std::to_string(n) + " " + d);
    d = "seen by the program";
  };
  e.OnDownloadSize = [&](TSpirit&, std::int32_t b) { note("DownloadSize " + std::to_string(b)); };
  e.OnDownloadTimeAndSize = [&](TSpirit&, std::int32_t t, std::int32_t b) {
    note("DownloadTimeAndSize " + std::to_string(t) + " " + std::to_string(b));
  };
  e.OndownloadStatus = [&](TSpirit&, std::int32_t t, std::int32_t b, std::int16_t task) {
    note("downloadStatus " + std::to_string(t) + " " + std::to_string(b) + " " +
         std::to_string(task));
  };
  const std::vector<std::vector<Variant>> events{
      {Variant::i4(1), Variant::i2(2), Variant::i2(-5)},
      {Variant::i4(2), Variant::i2(3), Variant::i2(11)},
      {Variant::i4(3), Variant::i2(4)},
      {Variant::i4(4), Variant::i2(0), Variant::i2(7)},
      {Variant::i4(5), Variant::i4(70000)},
      {Variant::i4(7), Variant::i4(1024)},
      {Variant::i4(8), Variant::i4(12), Variant::i4(2048)},
      {Variant::i4(9), Variant::i4(300), Variant::i4(4096), Variant::i2(3)},
  };
  for (const auto& args : events) f.server->fireEvent(args);
  const std::vector<Variant> error{Variant::i4(6), Variant::i2(42), Variant::bstr("Batterie leer")};
  const Variant back = f.server->fireEvent(error);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"InputChange 2 -5", "VariableChange 3 11", "RetransmitInfo 4",
                                      "DownloadDone 0 7", "DownloadTime 70000", "DownloadSize 1024",
                                      "DownloadTimeAndSize 12 2048", "downloadStatus 300 4096 3",
                                      "AsyncronBrickError 42 Batterie leer"}));
  ASSERT_EQ(back.type(), kel::com::VarType::bstr);
  EXPECT_EQ(back.toBstr().toUtf8(), "seen by the program");
}

// When the window and the form go, the control is let go of in the order controls expect, and
// nothing of it is left behind.
TEST(ControlSite, TearsDownInOrderAndLeavesNoReference) {
  ASSERT_EQ(kel::test::liveServerObjects(), 0);
  {
    HostedForm f;
    f.show();
    f.form->Spirit1.OpenLink();
    f.server.reset();
    f.form.reset();
  }
  {
    // Read before anything else of the server comes and goes.
    kel::test::TestServerClient fresh;
    EXPECT_EQ(fresh.lastGone(), std::string(kCreated) + kActivated +
                                    ";Unadvise;InPlaceDeactivate;SetAdvise(null);Close(1);"
                                    "SetClientSite(null);released");
  }
  EXPECT_EQ(kel::test::liveServerObjects(), 0);
}

// The close box makes no call on the control, all through the teardown that follows it: the
// server's own log of calls stays empty until the last reference to it goes, and the container
// lets go of it as always.
TEST(ControlSite, TheCloseBoxMakesNoCallOnTheControl) {
  HostedForm f;
  f.show();
  f.server->reset();
  PostMessageW(f.top(), WM_CLOSE, 0, 0);
  EXPECT_EQ(f.form->run(), 0);
  f.form.reset();
  EXPECT_EQ(f.server->callLog(), "");
  EXPECT_EQ(f.server->containerLog(),
            std::string(kCreated) + kActivated +
                ";Unadvise;InPlaceDeactivate;SetAdvise(null);Close(1);SetClientSite(null)");
}

}  // namespace
