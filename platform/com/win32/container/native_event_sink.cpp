#include "platform/com/win32/container/native_event_sink.h"

#include <ole2.h>

#include <new>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/native_variant.h"
#include "platform/com/win32/native/served_dispatch.h"
#include "platform/win32/automation.h"

namespace kel::com::win32 {

namespace {

bool anyByReference(const DISPPARAMS& params) {
  for (UINT i = 0; i < params.cArgs; ++i)
    if (V_VT(&params.rgvarg[i]) & VT_BYREF) return true;
  return false;
}

// What the sink left in an argument goes back where the control passed it from.
HRESULT writeBack(const Variant& value, VARIANT& native) {
  switch (V_VT(&native)) {
    case VT_BSTR | VT_BYREF: {
      BSTR text = toNativeBstr(value.toBstr());
      if (!text) return E_OUTOFMEMORY;
      automation::freeString(*V_BSTRREF(&native));
      *V_BSTRREF(&native) = text;
      return S_OK;
    }
    case VT_I2 | VT_BYREF:
      *V_I2REF(&native) = value.toI2();
      return S_OK;
    case VT_I4 | VT_BYREF:
      *V_I4REF(&native) = value.toI4();
      return S_OK;
    case VT_BOOL | VT_BYREF:
      *V_BOOLREF(&native) = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    default:
      return S_OK;  // passed by value: nothing goes back
  }
}

}  // namespace

NativeEventSink::NativeEventSink(ComPtr<Dispatch> sink, const Iid& eventIid)
    : sink_(std::move(sink)), eventIid_(eventIid) {
  // Asked once, here; an empty pointer is what later sends every event down the by-value path.
  if (failed(sink_.query(byReference_))) byReference_.reset();
}

void* NativeEventSink::findInterface(REFIID iid) noexcept {
  // Both ids lead to the same IDispatch, since a connection point may ask its sink for the event
  // interface itself.
  return lookUp(iid, {{IID_IDispatch, as<IDispatch>()}, {toNative(eventIid_), as<IDispatch>()}});
}

HRESULT NativeEventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT NativeEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT NativeEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}

HRESULT NativeEventSink::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* excep, UINT* badArgument) {
  if (!params) return E_POINTER;
  if (!byReference_ || !anyByReference(*params)) {
    return serveInvoke(*sink_, member, flags, params, result, excep, badArgument);
  }
  if (flags != DISPATCH_METHOD || params->cNamedArgs != 0) return DISP_E_MEMBERNOTFOUND;
  try {
    std::vector<Variant> args(params->cArgs);
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT value;
      automation::initVariant(value);
      HRESULT code = automation::copyVariantIndirect(value, params->rgvarg[params->cArgs - 1 - i]);
      if (SUCCEEDED(code)) code = fromNative(value, args[i]);
      automation::clearVariant(value);
      if (FAILED(code)) {
        if (badArgument) *badArgument = params->cArgs - 1 - i;
        return DISP_E_TYPEMISMATCH;
      }
    }
    ExcepInfo info;
    const HResult code = byReference_->invokeByReference(member, args, &info);
    if (failed(code)) return code == hr::exception ? DISP_E_EXCEPTION : code;
    for (UINT i = 0; i < params->cArgs; ++i) {
      const HRESULT written = writeBack(args[i], params->rgvarg[params->cArgs - 1 - i]);
      if (FAILED(written)) return written;
    }
    if (result) automation::initVariant(*result);
    return S_OK;
  } catch (const SystemError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace kel::com::win32
