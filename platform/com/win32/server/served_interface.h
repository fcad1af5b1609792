#pragma once

#include <oaidl.h>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/win32/native/native_object.h"

namespace kel::com::win32 {

// A further dispatch interface of a served object, asked for by its own id alone: its calls go
// to the object's Dispatch for that id by their DISPIDs, as serveInvoke takes them; it has no type
// information. It is part of its control: its references count on `owner`, which must outlive it.
class ServedInterface final : public NativeObject<IDispatch> {
 public:
  ServedInterface(IUnknown& owner, const Iid& iid, ComPtr<Dispatch> target)
      : NativeObject(owner), iid_(iid), target_(std::move(target)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* badArgument) override;

 private:
  void* findInterface(REFIID iid) noexcept override;

  Iid iid_;
  ComPtr<Dispatch> target_;
};

}  // namespace kel::com::win32
