#pragma once

#include <oaidl.h>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/win32/native/native_object.h"

namespace kel::com::win32 {

// Our event sink as the system IDispatch a control's connection point calls: each event
// reaches the sink by its DISPID with the arguments in declared order. An argument the control
// passes by reference goes to the sink's ByReferenceSink, when it has one, and what the sink
// leaves in it is written back for the control to see. It answers IDispatch and the event
// interface's id. Made with makeNative.
class NativeEventSink final : public NativeObject<IDispatch> {
 public:
  NativeEventSink(ComPtr<Dispatch> sink, const Iid& eventIid);

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* badArgument) override;

 private:
  ~NativeEventSink() override = default;
  void* findInterface(REFIID iid) noexcept override;

  ComPtr<Dispatch> sink_;
  ComPtr<ByReferenceSink> byReference_;  // empty when the sink takes everything by value
  Iid eventIid_;
};

}  // namespace kel::com::win32
