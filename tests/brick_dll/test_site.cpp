/*
 * Answers a control that is being activated in place: it hands out the site's interfaces, the
 * parent window and the rectangle to stand in. Calls that succeed here are noted in the order they
 * come, which is what tests compare.
 */
#include "tests/brick_dll/test_site.h"

namespace kel::test {

// Hands `answer` back unchanged, so that a method can log and return in one expression.
HRESULT TestSite::note(const wchar_t* call, HRESULT answer) {
  if (!log_.empty()) log_ += L";";
  log_ += call;
  return answer;
}

HRESULT TestSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IUnknown is reached through three bases, so one has to be picked and kept: COM compares
  // objects by this pointer.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *out = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *out = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IAdviseSink)) {
    *out = static_cast<IAdviseSink*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT TestSite::GetMoniker(DWORD, DWORD, IMoniker** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT TestSite::GetContainer(IOleContainer** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT TestSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = parent_;
  return note(L"GetWindow", S_OK);
}

HRESULT TestSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                   LPRECT place, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  // Refused before anything is written or noted. Below, the clip is the place itself, so none of
  // the control is cut off.
  if (!frame || !doc || !place || !clip || !info) return E_POINTER;
  *frame = nullptr;
  *doc = nullptr;
  *place = place_;
  *clip = place_;
  info->fMDIApp = FALSE;
  info->hwndFrame = parent_;
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return note(L"GetWindowContext", S_OK);
}

}  // namespace kel::test
