#include "platform/com/win32/native/dispatch_bridge.h"

#include <new>

#include "platform/com/win32/native/excep_info.h"
#include "platform/com/win32/native/native_variant.h"

namespace kel::com::win32 {

namespace {

WORD invokeFlags(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::method:
      return DISPATCH_METHOD;
    case InvokeKind::propertyGet:
      return DISPATCH_PROPERTYGET;
    case InvokeKind::propertyPut:
      return DISPATCH_PROPERTYPUT;
  }
  return DISPATCH_METHOD;
}

}  // namespace

HResult DispatchBridge::invoke(DispId member, InvokeKind kind, std::span<const Variant> args,
                               Variant* result, ExcepInfo* excep) {
  try {
    NativeArguments native;
    if (const HResult made = native.assign(args); failed(made)) return made;

    DISPPARAMS params{native.data(), nullptr, native.count(), 0};
    // A property put names its value argument; the platform refuses it otherwise.
    DISPID putId = DISPID_PROPERTYPUT;
    if (kind == InvokeKind::propertyPut) {
      params.rgdispidNamedArgs = &putId;
      params.cNamedArgs = 1;
    }
    NativeResult answer;
    EXCEPINFO thrown{};
    UINT badArgument = 0;
    // One more reference for the length of the call, on the control's own interface: a sink it
    // calls may drop the last one its client holds.
    const NativePtr<IDispatch> held = target_.share();
    const HRESULT code =
        held->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, invokeFlags(kind), &params,
                     result ? answer.get() : nullptr, &thrown, &badArgument);
    if (code == DISP_E_EXCEPTION) {
      ExcepInfo info = takeExcepInfo(thrown);
      if (excep) *excep = std::move(info);
      return hr::exception;
    }
    // Only an exception fills the information, but a control that fills it anyway must not
    // leak its strings.
    freeExcepInfo(thrown);
    if (FAILED(code)) return code;
    if (result) {
      if (const HResult read = fromNative(answer.value(), *result); failed(read)) return read;
    }
    return code;
  } catch (const std::bad_alloc&) {
    return hr::outOfMemory;
  }
}

}  // namespace kel::com::win32
