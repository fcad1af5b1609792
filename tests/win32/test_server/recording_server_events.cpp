#include <ole2.h>
#include <olectl.h>

#include <vector>

#include "brick_interface/identity.h"
#include "tests/win32/test_server/event_point.h"
#include "tests/win32/test_server/recording_server.h"
#include "tests/win32/test_server/server_variants.h"

// The control's events: its connection point, and kFireEvent, which fires one.
namespace kel::test::server {

namespace {

GUID eventsIid() {
  const auto& id = brick_interface::kDSpiritEventsIid;
  GUID out{id.data1, id.data2, id.data3, {}};
  for (int i = 0; i < 8; ++i) out.Data4[i] = id.data4[i];
  return out;
}

}  // namespace

EventPoint::~EventPoint() {
  for (const auto& [cookie, sink] : sinks_) sink->Release();
}

HRESULT EventPoint::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) {
    return E_NOINTERFACE;
  }
  *out = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

// Whoever holds only the point thereby keeps the control alive, and with it the point, which the
// control's destructor deletes.
ULONG EventPoint::AddRef() {
  return owner_->AddRef();
}

ULONG EventPoint::Release() {
  return owner_->Release();
}

HRESULT EventPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = eventsIid();
  return S_OK;
}

HRESULT EventPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
  if (!out) return E_POINTER;
  return owner_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(out));
}

HRESULT EventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  // Noted before any check, so attempts that fail are in the log too.
  owner_->noteContainerCall(L"Advise");
  if (!sink || !cookie) return E_POINTER;
  IDispatch* dispatch = nullptr;
  // The reference this call returns is the one sinks_ keeps, so no further AddRef is needed;
  // Unadvise or the destructor releases it.
  if (FAILED(sink->QueryInterface(eventsIid(), reinterpret_cast<void**>(&dispatch)))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = nextCookie_++;
  sinks_.emplace(*cookie, dispatch);
  return S_OK;
}

HRESULT EventPoint::Unadvise(DWORD cookie) {
  owner_->noteContainerCall(L"Unadvise");
  const auto found = sinks_.find(cookie);
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = found->second;
  // Erased before the release, because Release can run the sink's own code, which may call back
  // into this point.
  sinks_.erase(found);
  sink->Release();
  return S_OK;
}

HRESULT EventPoint::EnumConnections(IEnumConnections** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

// Works on a snapshot that holds its own references, so a sink may unadvise itself or another
// during the event without upsetting the loop. All receivers share `params`: a later sink sees the
// text an earlier one put in. Their return codes are ignored.
void EventPoint::fire(DISPID member, DISPPARAMS& params) {
  std::vector<IDispatch*> receivers;
  for (const auto& [cookie, sink] : sinks_) {
    sink->AddRef();
    receivers.push_back(sink);
  }
  for (IDispatch* sink : receivers) {
    sink->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                 nullptr);
    sink->Release();
  }
}

HRESULT RecordingServerControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
  noteContainerCall(L"FindConnectionPoint");
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, eventsIid())) return CONNECT_E_NOCONNECTION;
  events_->AddRef();
  *out = events_;
  return S_OK;
}

// (I4 dispid, any...): the arguments after the first are the event's, in declared order; a BSTR
// goes by reference.
HRESULT RecordingServerControl::fire(const DISPPARAMS& params, VARIANT* result) {
  const VARIANT* event = argument(params, 0);
  // Only an exact VT_I4 is taken as the event's id; other integer types are not converted.
  if (!event || V_VT(event) != VT_I4) return DISP_E_TYPEMISMATCH;
  // The caller, own, has checked that there is at least one argument, so this cannot wrap below
  // zero.
  const UINT count = params.cArgs - 1;
  // `values` owns the copies, `texts` holds the slots a sink may rewrite, and `args` only borrows
  // from both. They are sized up front because `args` and `last` point into `texts`, which must
  // not move.
  std::vector<VARIANT> values(count);
  std::vector<BSTR> texts(count, nullptr);
  std::vector<VARIANTARG> args(count);
  BSTR* last = nullptr;
  for (UINT i = 0; i < count; ++i) {
    VariantInit(&values[i]);
    VariantCopy(&values[i], argument(params, i + 1));
    // DISPPARAMS lists arguments last first: of three event arguments, the first goes to args[2]
    // and the third to args[0].
    VARIANTARG& native = args[count - 1 - i];
    VariantInit(&native);
    if (V_VT(&values[i]) == VT_BSTR) {
      texts[i] = V_BSTR(&values[i]);
      V_VT(&native) = VT_BSTR | VT_BYREF;
      V_BSTRREF(&native) = &texts[i];
      last = &texts[i];
    } else {
      native = values[i];
    }
  }
  DISPPARAMS passed{args.empty() ? nullptr : args.data(), nullptr, count, 0};
  events_->fire(V_I4(event), passed);
  HRESULT code = S_OK;
  // Must come before the clean-up, which frees the string. Without a text argument the result is
  // left untouched.
  if (last) code = answerText(result, std::wstring(*last, SysStringLen(*last)));
  for (UINT i = 0; i < count; ++i) {
    // A sink that put a new string in the place of the one it was given freed the old one.
    if (texts[i] && texts[i] != V_BSTR(&values[i])) {
      SysFreeString(texts[i]);
      // The copy still points at the string the sink freed; emptied, it is not freed a second time
      // by VariantClear.
      V_VT(&values[i]) = VT_EMPTY;
    }
    VariantClear(&values[i]);
  }
  return code;
}

}  // namespace kel::test::server
