#pragma once

#include <ocidl.h>

#include <map>

namespace kel::test::server {

class RecordingServerControl;

// The test control's connection point for the brick's event interface. It is part of the
// control: AddRef and Release count on the control. Like a framework's, it takes only a sink
// that answers the event interface's id.
class EventPoint final : public IConnectionPoint {
 public:
  explicit EventPoint(RecordingServerControl& owner) : owner_(&owner) {}
  ~EventPoint();
  EventPoint(const EventPoint&) = delete;
  EventPoint& operator=(const EventPoint&) = delete;

  bool connected() const noexcept { return !sinks_.empty(); }
  // Calls every sink with `member` and `params` as a method.
  void fire(DISPID member, DISPPARAMS& params);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

 private:
  RecordingServerControl* owner_;
  std::map<DWORD, IDispatch*> sinks_;  // owned references
  DWORD nextCookie_ = 1;
};

}  // namespace kel::test::server
