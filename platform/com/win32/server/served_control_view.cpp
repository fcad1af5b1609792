#include <ole2.h>

#include "platform/com/errors.h"
#include "platform/com/win32/server/served_control.h"

// The control's picture for a container that draws it itself: before it is active in place, or
// when it prints or is never activated at all.
namespace kel::com::win32 {

HRESULT ServedControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                            LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                            ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  if (!face_) return E_NOTIMPL;
  const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
  try {
    face_->draw(dc, area);
  } catch (const SystemError& error) {
    return error.code();
  }
  return S_OK;
}

HRESULT ServedControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** set) {
  if (!set) return E_POINTER;
  *set = nullptr;
  return S_FALSE;  // any colours will do
}

HRESULT ServedControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  viewSink_ = NativePtr<IAdviseSink>::retain(sink);
  viewAspects_ = aspects;
  viewFlags_ = flags;
  // ADVF_PRIMEFIRST: the sink hears once at once, so it draws what there is.
  if (viewSink_ && (flags & ADVF_PRIMEFIRST)) viewSink_->OnViewChange(DVASPECT_CONTENT, -1);
  return S_OK;
}

HRESULT ServedControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects) *aspects = viewAspects_;
  if (flags) *flags = viewFlags_;
  if (sink) *sink = viewSink_.share().detach();
  return S_OK;
}

HRESULT ServedControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return GetExtent(aspect, size);
}

void ServedControl::viewChanged() {
  if (!viewSink_ || (viewAspects_ & DVASPECT_CONTENT) == 0) return;
  // The sink may release the control while it hears of the change.
  NativePtr<IAdviseSink> sink = viewSink_.share();
  sink->OnViewChange(DVASPECT_CONTENT, -1);
  if (viewFlags_ & ADVF_ONLYONCE) viewSink_.reset();
}

}  // namespace kel::com::win32
