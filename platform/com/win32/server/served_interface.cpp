#include "platform/com/win32/server/served_interface.h"

#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/served_dispatch.h"

namespace kel::com::win32 {

HRESULT ServedInterface::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ServedInterface::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT ServedInterface::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}

HRESULT ServedInterface::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* excep, UINT* badArgument) {
  // A sink called from inside may drop the client's last reference; the call keeps its own.
  const NativePtr<IUnknown> kept = keepAlive();
  return serveInvoke(*target_, member, flags, params, result, excep, badArgument);
}

void* ServedInterface::findInterface(REFIID iid) noexcept {
  return IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, toNative(iid_)) ? as<IDispatch>()
                                                                           : nullptr;
}

}  // namespace kel::com::win32
