#include <gtest/gtest.h>
#include <ole2.h>

#include <chrono>
#include <functional>
#include <set>

#include "brick_interface/identity.h"
#include "platform/com/win32/native/native_guid.h"
#include "tests/brick_dll/loaded_brick.h"
#include "tests/brick_dll/recording_sink.h"
#include "tests/brick_dll/test_site.h"

// The brick's face: drawn into a container's device context, and in its own window in the
// container's window while it is active in place.
namespace {

using kel::test::ask;
using kel::test::i2;
using kel::test::invoke;
using kel::test::NativePtr;

// A RECT holds edges, not sizes: the right edge is 241 and the bottom 225, which makes 73 x 65
// pixels.
constexpr RECT kSite{168, 160, 168 + 73, 160 + 65};

// The distinct colours in a 73 x 65 picture that `paint` makes on a memory DC.
template <class Paint>
std::set<COLORREF> coloursOf(Paint paint) {
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen, not `dc`: a new memory DC holds a monochrome bitmap, and one
  // compatible with that could show two colours at most.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 73, 65);
  const HGDIOBJ before = SelectObject(dc, bitmap);
  const RECT all{0, 0, 73, 65};
  // Gives a known background, so whatever `paint` leaves untouched counts as the one colour black.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  paint(dc);
  std::set<COLORREF> colours;
  for (int y = 0; y < 65; ++y)
    for (int x = 0; x < 73; ++x) colours.insert(GetPixel(dc, x, y));
  // A bitmap cannot be deleted while a DC has it selected, so the old one goes back first.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colours;
}

// A plain window to be the container's.
struct Parent {
  // STATIC is a system class, so nothing has to be registered. Without WS_VISIBLE the window stays
  // hidden.
  Parent()
      : handle(CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW, 0, 0, 544, 375,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  // This destroys child windows too. The tests declare the Parent after the LoadedBrick, so it
  // happens before the DLL is let go.
  ~Parent() { DestroyWindow(handle); }
  HWND handle;
};

// Dispatches this thread's messages until `done` holds or five seconds have passed. It does not
// tell which of the two ended it, so callers check their condition again afterwards.
void pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  MSG message;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps until a message comes, but for 10 ms at most, so that the loop neither spins nor
    // misses a change of `done` that brings no message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

TEST(BrickDllView, DrawPaintsTheFaceIntoTheContainersDeviceContext) {
  kel::test::LoadedBrick dll;
  NativePtr<IUnknown> control = dll.create();
  auto view = ask<IViewObject2>(control, IID_IViewObject2);
  ASSERT_TRUE(view);
  SIZEL extent{};
  ASSERT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent), S_OK);
  // Extents are in hundredths of a millimetre. At 96 dpi, 73 pixels are 73 * 2540 / 96 = 1931.5,
  // here 1931, and 65 pixels are 1719.8, here 1720.
  EXPECT_EQ(extent.cx, 1931);
  EXPECT_EQ(extent.cy, 1720);
  const auto colours = coloursOf([&](HDC dc) {
    const RECTL bounds{0, 0, 73, 65};
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr,
                         nullptr, 0),
              S_OK);
  });
  // The face, not the black it was drawn on nor a plain fill: its switch, display, outputs
  // and inputs in their colours and text.
  EXPECT_GT(colours.size(), 4u);
  // There is neither a DC nor bounds here: the answer has to come from the aspect alone.
  EXPECT_EQ(view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, 0),
            DV_E_DVASPECT);
}

TEST(BrickDllView, InPlaceTheFaceStandsInTheSitesPlaceUntilDeactivated) {
  kel::test::LoadedBrick dll;
  Parent parent;
  // Declared outside the block below, so that it outlives the pointers to the control and its
  // count can be read once they are gone.
  kel::test::TestSite site(parent.handle, kSite);
  {
    NativePtr<IUnknown> control = dll.create();
    auto object = ask<IOleObject>(control, IID_IOleObject);
    auto inPlace = ask<IOleInPlaceObject>(control, IID_IOleInPlaceObject);
    ASSERT_TRUE(object && inPlace);
    DWORD misc = 0;
    ASSERT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
    EXPECT_TRUE(misc & OLEMISC_SETCLIENTSITEFIRST);
    EXPECT_TRUE(misc & OLEMISC_ACTIVATEWHENVISIBLE);
    // SETCLIENTSITEFIRST asks for the site before the control's state is set up, hence
    // SetClientSite ahead of InitNew.
    ASSERT_EQ(object->SetClientSite(&site), S_OK);
    ASSERT_EQ(ask<IPersistStreamInit>(control, IID_IPersistStreamInit)->InitNew(), S_OK);
    HWND window = nullptr;
    EXPECT_EQ(inPlace->GetWindow(&window), E_FAIL);  // not active yet

    ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, parent.handle, &kSite),
              S_OK);
    // The comparison is exact, so UI activation would show as an extra OnUIActivate. Calls that
    // TestSite does not note, such as GetContainer, leave no trace here.
    EXPECT_EQ(site.log(), L"CanInPlaceActivate;OnInPlaceActivate;GetWindow;GetWindowContext");
    ASSERT_EQ(inPlace->GetWindow(&window), S_OK);
    EXPECT_EQ(GetParent(window), parent.handle);
    RECT placed{};
    GetWindowRect(window, &placed);
    // GetWindowRect answers in screen coordinates, while the site's place is in the parent's
    // client area. The RECT is converted as its two corner points.
    MapWindowPoints(nullptr, parent.handle, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 168);
    EXPECT_EQ(placed.top, 160);
    EXPECT_EQ(placed.right - placed.left, 73);
    EXPECT_EQ(placed.bottom - placed.top, 65);
    const auto colours = coloursOf([&](HDC dc) {
      // WM_PRINTCLIENT has the window draw into the DC it is given, so this works although the
      // parent is never shown.
      SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    EXPECT_GT(colours.size(), 4u) << "the window shows the face";

    // The site moves it.
    const RECT moved{10, 20, 83, 85};
    // The new place keeps the size, 83 - 10 = 73 by 85 - 20 = 65, so only the position is checked
    // again.
    ASSERT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, parent.handle, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);

    site.clear();
    ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(site.log(), L"OnInPlaceDeactivate");
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    // The site lives on this stack, so the control has to drop its pointer before the site goes.
    ASSERT_EQ(object->SetClientSite(nullptr), S_OK);
  }
  EXPECT_EQ(site.references(), 0u) << "the control let go of its site";
  EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

// The brick keeps its own time: a running task wakes it with no call from outside, its event
// arrives, and a view sink hears of the changed picture while it is not active in place.
TEST(BrickDllView, ARunningTaskWakesTheBrickOnItsOwn) {
  kel::test::LoadedBrick dll;
  Parent parent;
  kel::test::TestSite site(parent.handle, kSite);
  kel::test::RecordingSink sink(kel::com::win32::toNative(kel::brick_interface::kDSpiritEventsIid));
  NativePtr<IUnknown> control = dll.create();
  auto dispatch = ask<IDispatch>(control, IID_IDispatch);
  auto view = ask<IViewObject2>(control, IID_IViewObject2);
  auto container = ask<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  ASSERT_TRUE(dispatch && view && container);
  NativePtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(
                kel::com::win32::toNative(kel::brick_interface::kDSpiritEventsIid), point.put()),
            S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<IDispatch*>(&sink), &cookie), S_OK);
  ASSERT_EQ(view->SetAdvise(DVASPECT_CONTENT, 0, &site), S_OK);
  VARIANT result;
  // Task 0: wait 0.05 s, then set variable 4 to 9.
  ASSERT_EQ(invoke(*dispatch, 22, DISPATCH_METHOD, {}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 39, DISPATCH_METHOD, {i2(0)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 59, DISPATCH_METHOD, {i2(2), i2(5)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 25, DISPATCH_METHOD, {i2(4), i2(2), i2(9)}, &result), S_OK);
  ASSERT_EQ(invoke(*dispatch, 6, DISPATCH_METHOD, {}, &result), S_OK);
  sink.clear();
  ASSERT_EQ(invoke(*dispatch, 14, DISPATCH_METHOD, {i2(0)}, &result), S_OK);  // RunTask
  EXPECT_EQ(sink.log(), L"") << "not before its time";
  pumpUntil([&] { return !sink.log().empty(); });
  EXPECT_EQ(sink.log(), L"2(i2:4,i2:9)");
  pumpUntil([&] { return site.viewChanges() > 0; });
  EXPECT_GT(site.viewChanges(), 0);
  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  ASSERT_EQ(view->SetAdvise(DVASPECT_CONTENT, 0, nullptr), S_OK);
  EXPECT_EQ(site.references(), 0u);
}

}  // namespace
