#pragma once

#include <oaidl.h>

#include "platform/com/dispatch.h"

namespace kel::com::win32 {

// One system IDispatch::Invoke answered by our Dispatch: the mirror of DispatchBridge, for an
// object of ours that the system's clients call. The arguments arrive last first and may be
// passed by reference; they reach `target` in declared order, by value. A property put must
// name its value DISPID_PROPERTYPUT, and no other call may name an argument. The result goes
// back as a system variant, a refused call as the control's EXCEPINFO (deferred fill-in not
// used). Never throws.
HRESULT serveInvoke(Dispatch& target, DISPID member, WORD flags, const DISPPARAMS* params,
                    VARIANT* result, EXCEPINFO* excep, UINT* badArgument) noexcept;

}  // namespace kel::com::win32
