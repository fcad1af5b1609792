#pragma once

#include <ocidl.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/events.h"
#include "platform/com/guid.h"
#include "platform/com/win32/native/native_object.h"
#include "platform/com/win32/native/native_ptr.h"

namespace kel::com::win32 {

// The system's connection point for one outgoing interface of an object of ours, over its
// EventSource: a client's sink (asked for the event interface, else for IDispatch) is advised
// through a DispatchBridge, so our events reach it as IDispatch::Invoke by their DISPIDs.
//
// It is part of its object: its references count on `owner`, which must outlive it, and
// GetConnectionPointContainer answers `container`, the owner's.
class ConnectionPoint final : public NativeObject<IConnectionPoint> {
 public:
  ConnectionPoint(IUnknown& owner, IConnectionPointContainer& container, ComPtr<EventSource> source,
                  const Iid& eventIid);
  ~ConnectionPoint() override;

  const Iid& eventIid() const noexcept { return eventIid_; }
  bool connected() const noexcept { return !sinks_.empty(); }

  // Calls every advised sink with `member` and the native arguments (last first), as a method.
  // For the events our EventSource cannot carry, such as one with an argument by reference.
  void fire(DISPID member, DISPPARAMS& params);

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

 private:
  void* findInterface(REFIID iid) noexcept override;

  IConnectionPointContainer* container_;
  ComPtr<EventSource> source_;
  Iid eventIid_;
  std::map<std::uint32_t, NativePtr<IDispatch>> sinks_;  // by cookie, for fire()
};

// The enumeration of an object's connection points when it has exactly one.
HRESULT enumerateOne(ConnectionPoint& point, IEnumConnectionPoints** out) noexcept;

}  // namespace kel::com::win32
