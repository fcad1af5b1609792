/*
 * Implements the embedding side of the test control: it takes a client site, activates in place
 * with a child window, follows the container's rectangles and fills itself with a flat colour.
 * Calls that carry the container's protocol are written to a log first, so a refused call leaves
 * its trace too. DoVerb does the real work: it asks the site for permission, parent and position,
 * then creates the window. After that window_ is the activation state, on which GetWindow,
 * SetObjectRects, InPlaceDeactivate and a second DoVerb decide, and which destroyWindow clears.
 */
#include <ole2.h>
#include <olectl.h>

#include <string>

#include "tests/win32/test_server/protocol.h"
#include "tests/win32/test_server/recording_server.h"

// The control in its container: the client site, in-place activation with a window of its own,
// and its picture for a container that draws it.
namespace kel::test::server {

namespace {

constexpr const wchar_t* kWindowClass = L"KelmoraTestControl";

// The function's own address picks the module it is linked into, not the executable of the host
// process. The unchanged count means that no FreeLibrary is owed for the handle.
HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

LRESULT CALLBACK paintWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT || message == WM_PRINTCLIENT) {
    PAINTSTRUCT paint{};
    // WM_PRINTCLIENT brings its device context in wParam. BeginPaint and EndPaint belong to
    // WM_PAINT alone, where they also validate the window; without that the system would keep
    // sending WM_PAINT.
    const HDC dc = message == WM_PAINT ? BeginPaint(window, &paint) : reinterpret_cast<HDC>(wParam);
    RECT all{};
    GetClientRect(window, &all);
    const HBRUSH brush = CreateSolidBrush(kWindowColour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    if (message == WM_PAINT) EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void registerWindowClass() {
  WNDCLASSEXW definition{};
  definition.cbSize = sizeof definition;
  definition.lpfnWndProc = &paintWindow;
  // DoVerb creates its window with this same module handle, since a class is looked up by name and
  // module together.
  definition.hInstance = thisModule();
  definition.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  definition.lpszClassName = kWindowClass;
  RegisterClassExW(&definition);  // a second registration fails harmlessly
}

// Writes left, top, width and height, not the right and bottom edges: {10, 20, 110, 70} becomes
// "10,20,100,50".
std::wstring rect(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
         std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top);
}

}  // namespace

HRESULT RecordingServerControl::SetClientSite(IOleClientSite* site) {
  noteContainerCall(site ? L"SetClientSite" : L"SetClientSite(null)");
  // The new site is counted before the old one is let go, so that setting the same site twice
  // cannot drop its last reference in between.
  if (site) site->AddRef();
  if (site_) site_->Release();
  site_ = site;
  return S_OK;
}

HRESULT RecordingServerControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = site_;
  // The caller owns the reference it gets. With no site set it gets null, still with S_OK.
  if (site_) site_->AddRef();
  return S_OK;
}

HRESULT RecordingServerControl::Close(DWORD saveOption) {
  noteContainerCall(L"Close(" + std::to_wstring(saveOption) + L")");
  // Only the window goes: the site stays held, and the save option is logged but not acted on.
  destroyWindow();
  return S_OK;
}

HRESULT RecordingServerControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND,
                                       LPCRECT place) {
  noteContainerCall(L"DoVerb(" + std::to_wstring(verb) +
                    (place ? L"," + rect(*place) : std::wstring()) + L")");
  if (refusedWithoutSite(L"DoVerb")) return E_UNEXPECTED;
  // This is a success code, so a caller that tests with SUCCEEDED must look at the value to see
  // that nothing was activated.
  if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW) return OLEOBJ_S_INVALIDVERB;
  if (windowless_) return E_FAIL;
  // A repeated activation keeps the window as it is; a new rectangle passed with it is not
  // applied.
  if (window_) return S_OK;
  // As a framework does: everything about the place comes from the in-place site.
  IOleInPlaceSite* inPlace = nullptr;
  IOleClientSite* asked = site ? site : site_;
  if (!asked ||
      FAILED(asked->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
    return E_NOINTERFACE;
  }
  // A site refuses with S_FALSE, which SUCCEEDED would take for consent, hence the comparison with
  // S_OK.
  HRESULT code = inPlace->CanInPlaceActivate() == S_OK ? S_OK : E_FAIL;
  HWND parent = nullptr;
  if (SUCCEEDED(code)) code = inPlace->OnInPlaceActivate();
  if (SUCCEEDED(code)) code = inPlace->GetWindow(&parent);
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = nullptr;
  RECT position{};
  RECT clip{};
  OLEINPLACEFRAMEINFO info{};
  info.cb = sizeof info;
  if (SUCCEEDED(code)) {
    code = inPlace->GetWindowContext(&frame, &document, &position, &clip, &info);
  }
  // The site hands out both interfaces with a reference each. Only the rectangle is needed here,
  // so they are released at once.
  if (frame) frame->Release();
  if (document) document->Release();
  if (SUCCEEDED(code)) {
    // A rectangle given by the caller outranks the one from the site.
    if (place) position = *place;
    registerWindowClass();
    window_ =
        CreateWindowExW(0, kWindowClass, L"test control", WS_CHILD | WS_VISIBLE, position.left,
                        position.top, position.right - position.left,
                        position.bottom - position.top, parent, nullptr, thisModule(), nullptr);
    if (!window_) code = E_FAIL;
  }
  if (FAILED(code)) inPlace->OnInPlaceDeactivate();
  inPlace->Release();
  return code;
}

// The unit is a hundredth of a millimetre: 1931 by 1720 is 19.31 by 17.20 mm, about 73 by 65
// pixels at 96 dpi.
HRESULT RecordingServerControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = SIZEL{1931, 1720};
  return S_OK;
}

HRESULT RecordingServerControl::GetMiscStatus(DWORD aspect, DWORD* status) {
  noteContainerCall(L"GetMiscStatus");
  if (!status) return E_POINTER;
  *status = aspect == DVASPECT_CONTENT ? OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                             OLEMISC_INSIDEOUT | OLEMISC_RECOMPOSEONRESIZE
                                       : 0;
  return S_OK;
}

HRESULT RecordingServerControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

HRESULT RecordingServerControl::InPlaceDeactivate() {
  noteContainerCall(L"InPlaceDeactivate");
  if (!window_) return S_OK;
  // The window is gone and window_ cleared before the site hears of it, so a site that calls back
  // into this method returns early.
  destroyWindow();
  IOleInPlaceSite* inPlace = nullptr;
  if (site_ &&
      SUCCEEDED(site_->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
    inPlace->OnInPlaceDeactivate();
    inPlace->Release();
  }
  return S_OK;
}

HRESULT RecordingServerControl::SetObjectRects(LPCRECT place, LPCRECT) {
  if (!place) return E_POINTER;
  noteContainerCall(L"SetObjectRects(" + rect(*place) + L")");
  if (!window_) return E_UNEXPECTED;
  MoveWindow(window_, place->left, place->top, place->right - place->left,
             place->bottom - place->top, TRUE);
  return S_OK;
}

void RecordingServerControl::destroyWindow() noexcept {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

HRESULT RecordingServerControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                                     LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                     ULONG_PTR) {
  // Every repaint draws: noted once, so that the log stays readable.
  if (container_.find(L"Draw") == std::wstring::npos) noteContainerCall(L"Draw");
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
  const HBRUSH brush = CreateSolidBrush(kDrawColour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  return S_OK;
}

HRESULT RecordingServerControl::SetAdvise(DWORD, DWORD, IAdviseSink* sink) {
  noteContainerCall(sink ? L"SetAdvise" : L"SetAdvise(null)");
  // Counted before the old sink is released, for the same reason as in SetClientSite.
  if (sink) sink->AddRef();
  if (viewSink_) viewSink_->Release();
  viewSink_ = sink;
  return S_OK;
}

}  // namespace kel::test::server
