#pragma once

#include <ocidl.h>

#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "platform/com/win32/native_ptr.h"

namespace kel::com::win32 {

// A control the system created, as our layer sees it. Our side speaks to a foreign control only
// by late binding: asked for any interface id but Unknown and PersistData, it asks the control
// for that id and, if the control answers, hands out a DispatchBridge over the answer. So the
// id of a dispatch interface (IDispatch's own, or a control's dispinterface such as the
// brick's) works, and ids of our own in-process interfaces, which no system control knows, are
// refused as they should be.
//
// PersistData is offered when the control has IPersistStreamInit: the state block reaches it as
// a stream, and an empty block is a fresh start (InitNew).
class SystemControl final : public Object<PersistData> {
 public:
  explicit SystemControl(NativePtr<IUnknown> control);

  HResult queryInterface(const Iid& id, void** out) override;
  HResult load(std::span<const std::uint8_t> block, ExcepInfo* excep) override;

 private:
  NativePtr<IUnknown> control_;
  NativePtr<IPersistStreamInit> persist_;  // empty when the control has none
};

}  // namespace kel::com::win32
