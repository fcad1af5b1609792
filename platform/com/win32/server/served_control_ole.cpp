#include <ole2.h>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/server/served_control.h"

// The control in its container: its client site, its verbs and in-place activation.
namespace kel::com::win32 {

HRESULT ServedControl::SetClientSite(IOleClientSite* site) {
  clientSite_ = NativePtr<IOleClientSite>::retain(site);
  return S_OK;
}

HRESULT ServedControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = clientSite_.share().detach();
  return S_OK;
}

HRESULT ServedControl::Close(DWORD) {
  // Nothing to save: the state is what the container gave, and it keeps that itself.
  InPlaceDeactivate();
  if (oleAdvise_) oleAdvise_->SendOnClose();
  return S_OK;
}

HRESULT ServedControl::GetMoniker(DWORD, DWORD, IMoniker** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT ServedControl::GetClipboardData(DWORD, IDataObject** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT ServedControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT place) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
      return activateInPlace(site ? site : clientSite_.get(), place, false);
    case OLEIVERB_UIACTIVATE:
      return activateInPlace(site ? site : clientSite_.get(), place, true);
    case OLEIVERB_OPEN:
      // A control opens in a window of its own: the brick, its panel.
      if (!face_) return E_NOTIMPL;
      face_->openControl();
      return S_OK;
    case OLEIVERB_HIDE:
      if (face_ && face_->window()) ShowWindow(face_->window(), SW_HIDE);
      return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    default:
      return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

HRESULT ServedControl::activateInPlace(IOleClientSite* site, const RECT* place, bool uiActivate) {
  if (!face_) return E_NOTIMPL;
  if (!site) return E_UNEXPECTED;
  // Already active: the site passed in is ignored and the window is only moved and shown again,
  // which also undoes OLEIVERB_HIDE.
  if (inPlaceSite_) {
    if (place) face_->place(*place, *place);
    ShowWindow(face_->window(), SW_SHOWNA);
  } else {
    const auto client = NativePtr<IOleClientSite>::retain(site);
    NativePtr<IOleInPlaceSite> inPlace;
    if (FAILED(client.query(IID_IOleInPlaceSite, inPlace))) return E_NOINTERFACE;
    // A refusal is S_FALSE, which SUCCEEDED would let through, hence the comparison with S_OK.
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    HRESULT code = inPlace->OnInPlaceActivate();
    if (FAILED(code)) return code;
    HWND parent = nullptr;
    NativePtr<IOleInPlaceFrame> frame;
    NativePtr<IOleInPlaceUIWindow> document;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    code = inPlace->GetWindow(&parent);
    if (SUCCEEDED(code)) {
      code = inPlace->GetWindowContext(frame.put(), document.put(), &position, &clip, &frameInfo);
    }
    if (SUCCEEDED(code)) {
      try {
        face_->open(parent, place ? *place : position);
      } catch (const SystemError& error) {
        code = error.code();
      }
    }
    if (FAILED(code)) {
      // The site has already been told of the activation, so a failure from here on is paired with
      // the deactivation notice.
      inPlace->OnInPlaceDeactivate();
      return code;
    }
    // Kept only once the window is open, so a failed attempt leaves the control inactive and the
    // next verb starts afresh.
    inPlaceSite_ = std::move(inPlace);
  }
  // The flag keeps a repeated OLEIVERB_UIACTIVATE from notifying the site and taking the focus
  // again.
  if (uiActivate && !uiActive_) {
    uiActive_ = true;
    inPlaceSite_->OnUIActivate();
    SetFocus(face_->window());
  }
  return S_OK;
}

HRESULT ServedControl::EnumVerbs(IEnumOLEVERB** verbs) {
  if (!verbs) return E_POINTER;
  return OleRegEnumVerbs(toNative(class_.clsid), verbs);
}

HRESULT ServedControl::GetUserType(DWORD form, LPOLESTR* type) {
  if (!type) return E_POINTER;
  return OleRegGetUserType(toNative(class_.clsid), form, type);
}

HRESULT ServedControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  class_.extent = *size;
  return S_OK;
}

HRESULT ServedControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = class_.extent;
  return S_OK;
}

HRESULT ServedControl::Advise(IAdviseSink* sink, DWORD* cookie) {
  // The holder is made on the first Advise; until then Close has nobody to tell and Unadvise
  // reports no connection.
  if (!oleAdvise_) {
    const HRESULT made = CreateOleAdviseHolder(oleAdvise_.put());
    if (FAILED(made)) return made;
  }
  return oleAdvise_->Advise(sink, cookie);
}

HRESULT ServedControl::Unadvise(DWORD cookie) {
  if (!oleAdvise_) return OLE_E_NOCONNECTION;
  return oleAdvise_->Unadvise(cookie);
}

HRESULT ServedControl::EnumAdvise(IEnumSTATDATA** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!oleAdvise_) return E_FAIL;
  return oleAdvise_->EnumAdvise(out);
}

HRESULT ServedControl::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (!status) return E_POINTER;
  *status = aspect == DVASPECT_CONTENT ? class_.miscStatus : 0;
  return S_OK;
}

HRESULT ServedControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = face_ ? face_->window() : nullptr;
  return *window ? S_OK : E_FAIL;
}

HRESULT ServedControl::InPlaceDeactivate() {
  if (!inPlaceSite_) return S_OK;
  // Must come before the site is moved out below, because UIDeactivate notifies through
  // inPlaceSite_.
  UIDeactivate();
  face_->close();
  // The site may release the control from inside its notification.
  const NativePtr<IUnknown> kept = keepAlive();
  // Emptying the member before the call makes a nested InPlaceDeactivate return at once instead of
  // notifying the site twice.
  const NativePtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  site->OnInPlaceDeactivate();
  return S_OK;
}

HRESULT ServedControl::UIDeactivate() {
  if (!uiActive_) return S_OK;
  uiActive_ = false;
  if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
  return S_OK;
}

HRESULT ServedControl::SetObjectRects(LPCRECT place, LPCRECT clip) {
  if (!place) return E_POINTER;
  if (!face_ || !face_->window()) return OLE_E_NOT_INPLACEACTIVE;
  face_->place(*place, clip ? *clip : *place);
  return S_OK;
}

}  // namespace kel::com::win32
