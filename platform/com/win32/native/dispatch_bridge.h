#pragma once

#include <oaidl.h>

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/com/win32/native/native_ptr.h"

namespace kel::com::win32 {

// Our Dispatch over a system IDispatch: each invoke becomes one IDispatch::Invoke by the same
// DISPID, with the arguments as system variants in the order the platform passes them (last
// first), and the control's exception information brought back as our ExcepInfo.
//
// The bridge holds one reference to the system interface for its own life, and one more for the
// length of each call.
class DispatchBridge final : public Object<Dispatch> {
 public:
  explicit DispatchBridge(NativePtr<IDispatch> target) : target_(std::move(target)) {}

  // Never throws: a value that cannot cross gives its code (hr::badVarType for a result type we
  // do not speak), and running out of memory gives hr::outOfMemory.
  HResult invoke(DispId member, InvokeKind kind, std::span<const Variant> args, Variant* result,
                 ExcepInfo* excep) override;

 private:
  NativePtr<IDispatch> target_;
};

}  // namespace kel::com::win32
