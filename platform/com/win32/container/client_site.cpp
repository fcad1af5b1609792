#include "platform/com/win32/container/client_site.h"

namespace kel::com::win32 {

namespace {

// HIMETRIC (hundredths of a millimetre) and pixels at the screen's density.
constexpr double kHimetricPerInch = 2540.0;

int screenDpi(int axis) {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, axis) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

void ClientSite::placeIn(HWND parent, HWND siteWindow, RECT place) noexcept {
  parent_ = parent;
  siteWindow_ = siteWindow;
  place_ = place;
}

void* ClientSite::findInterface(REFIID iid) noexcept {
  return lookUp(iid, {
                         {IID_IOleClientSite, as<IOleClientSite>()},
                         {IID_IOleWindow, as<IOleInPlaceSite>()},
                         {IID_IOleInPlaceSite, as<IOleInPlaceSite>()},
                         // The form is the frame and the document window at once.
                         {IID_IOleInPlaceUIWindow, as<IOleInPlaceFrame>()},
                         {IID_IOleInPlaceFrame, as<IOleInPlaceFrame>()},
                         {IID_IOleControlSite, as<IOleControlSite>()},
                         {IID_IAdviseSink, as<IAdviseSink>()},
                         {IID_IDispatch, as<IDispatch>()},
                     });
}

HRESULT ClientSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT ClientSite::GetContainer(IOleContainer** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;  // one control, no document to enumerate
}

HRESULT ClientSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = parent_;
  return parent_ ? S_OK : E_FAIL;
}

HRESULT ClientSite::CanInPlaceActivate() {
  // Only once the site stands in a window.
  return parent_ ? S_OK : S_FALSE;
}

HRESULT ClientSite::OnInPlaceActivate() {
  inPlaceActive_ = true;
  return S_OK;
}

HRESULT ClientSite::OnInPlaceDeactivate() {
  inPlaceActive_ = false;
  return S_OK;
}

HRESULT ClientSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                     LPRECT place, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (!frame || !doc || !place || !clip || !info) return E_POINTER;
  *frame = nullptr;
  *doc = nullptr;
  if (!parent_) return E_FAIL;
  // The form is the frame and the document window at once: no second window to hand out.
  *frame = NativePtr<IOleInPlaceFrame>::retain(this).detach();
  *place = place_;
  *clip = place_;
  info->fMDIApp = FALSE;
  info->hwndFrame = parent_;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

HRESULT ClientSite::GetExtendedControl(IDispatch** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT ClientSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
  if (!himetric || !container) return E_POINTER;
  const double x = screenDpi(LOGPIXELSX) / kHimetricPerInch;
  const double y = screenDpi(LOGPIXELSY) / kHimetricPerInch;
  if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
    container->x = static_cast<float>(himetric->x * x);
    container->y = static_cast<float>(himetric->y * y);
  } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
    himetric->x = static_cast<LONG>(container->x / x + 0.5);
    himetric->y = static_cast<LONG>(container->y / y + 0.5);
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

void ClientSite::OnViewChange(DWORD, LONG) {
  // A control with a window of its own paints that itself.
  if (siteWindow_ && IsWindowVisible(siteWindow_)) InvalidateRect(siteWindow_, nullptr, FALSE);
}

}  // namespace kel::com::win32
