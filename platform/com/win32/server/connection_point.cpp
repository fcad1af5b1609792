#include "platform/com/win32/server/connection_point.h"

#include <olectl.h>

#include <new>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/win32/native/dispatch_bridge.h"
#include "platform/com/win32/native/native_guid.h"

namespace kel::com::win32 {

ConnectionPoint::ConnectionPoint(IUnknown& owner, IConnectionPointContainer& container,
                                 ComPtr<EventSource> source, const Iid& eventIid)
    : NativeObject(owner),
      container_(&container),
      source_(std::move(source)),
      eventIid_(eventIid) {}

ConnectionPoint::~ConnectionPoint() {
  // The object is going: whoever did not unadvise is let go of now.
  for (const auto& [cookie, sink] : sinks_) (void)source_->unadvise(cookie);
}

void* ConnectionPoint::findInterface(REFIID iid) noexcept {
  return lookUp(iid, {{IID_IConnectionPoint, as<IConnectionPoint>()}});
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = toNative(eventIid_);
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  if (!out) return E_POINTER;
  *out = NativePtr<IConnectionPointContainer>::retain(container_).detach();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  const auto held = NativePtr<IUnknown>::retain(sink);
  NativePtr<IDispatch> dispatch;
  // A sink made for this interface answers its id; a plain dispatch sink will do as well.
  if (FAILED(held.query(toNative(eventIid_), dispatch)) &&
      FAILED(held.query(IID_IDispatch, dispatch))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  try {
    ComPtr<DispatchBridge> bridge = makeObject<DispatchBridge>(dispatch.share());
    std::uint32_t given = 0;
    const HResult code = source_->advise(eventIid_, bridge.get(), &given);
    if (failed(code)) return code == hr::noInterface ? CONNECT_E_CANNOTCONNECT : code;
    sinks_.emplace(given, std::move(dispatch));
    *cookie = given;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  const auto found = sinks_.find(cookie);
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  // The sink may be released, and with it the last reference to a client that then unadvises
  // more: the entry goes first.
  NativePtr<IDispatch> sink = std::move(found->second);
  sinks_.erase(found);
  return FAILED(source_->unadvise(cookie)) ? CONNECT_E_NOCONNECTION : S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;  // allowed for a connection point; no container of ours needs it
}

void ConnectionPoint::fire(DISPID member, DISPPARAMS& params) {
  std::vector<NativePtr<IDispatch>> receivers;
  receivers.reserve(sinks_.size());
  for (const auto& [cookie, sink] : sinks_) receivers.push_back(sink.share());
  for (const auto& sink : receivers) {
    // What a sink answers is not the control's business, as with the events our source fires.
    (void)sink->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                       nullptr, nullptr);
  }
}

namespace {

// The enumerator's own reference keeps the point's object alive while it exists.
class OnePointEnum final : public NativeObject<IEnumConnectionPoints> {
 public:
  OnePointEnum(ConnectionPoint& point, ULONG at)
      : point_(NativePtr<ConnectionPoint>::retain(&point)), at_(at) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    if (!points || (count > 1 && !fetched)) return E_POINTER;
    ULONG given = 0;
    if (count > 0 && at_ == 0) {
      points[0] = point_.share().detach();
      given = 1;
      at_ = 1;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (count == 0) return S_OK;
    const bool had = at_ == 0;
    at_ = 1;
    return had && count == 1 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) override {
    return make(*point_, at_, out);
  }

  static HRESULT make(ConnectionPoint& point, ULONG at, IEnumConnectionPoints** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
      *out = makeNative<OnePointEnum>(point, at).detach();
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

 private:
  void* findInterface(REFIID iid) noexcept override {
    return lookUp(iid, {{IID_IEnumConnectionPoints, as<IEnumConnectionPoints>()}});
  }

  NativePtr<ConnectionPoint> point_;
  ULONG at_;
};

}  // namespace

HRESULT enumerateOne(ConnectionPoint& point, IEnumConnectionPoints** out) noexcept {
  return OnePointEnum::make(point, 0, out);
}

}  // namespace kel::com::win32
