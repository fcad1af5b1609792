#include "platform/com/win32/server/served_control.h"

#include <ole2.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/native_string.h"
#include "platform/com/win32/native/native_variant.h"
#include "platform/com/win32/native/served_dispatch.h"
#include "platform/win32/automation.h"
#include "platform/win32/wide_text.h"

namespace kel::com::win32 {

namespace {

// More than any control's saved state: a stream that goes on is not one.
constexpr ULONG kLargestState = 64 * 1024;

// A refused block's reason, for the client to read with GetErrorInfo.
void setErrorInfo(const ExcepInfo& info) {
  NativePtr<ICreateErrorInfo> made;
  // Losing the explanation is tolerated: the caller returns its failure code whether or not this
  // succeeds.
  if (FAILED(CreateErrorInfo(made.put()))) return;
  std::wstring description = widen(info.description);
  std::wstring source = widen(info.source);
  // Names the same interface that InterfaceSupportsErrorInfo confirms, which is how a client knows
  // that the error info belongs to its call.
  made->SetGUID(IID_IPersistStreamInit);
  made->SetDescription(description.data());
  made->SetSource(source.data());
  NativePtr<IErrorInfo> error;
  if (SUCCEEDED(made.query(IID_IErrorInfo, error))) SetErrorInfo(0, error.get());
}

// A call that needs the type information: when it cannot be built, the call answers why.
template <class Call>
HRESULT withTypes(Call call) {
  // Exceptions must not cross a COM method, so these two become result codes. The call sets its
  // out parameter to empty before it comes here, so a failure leaves it that way.
  try {
    return call();
  } catch (const SystemError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace

ServedControl::ServedControl(ModuleCount& module, ServedClass served, ComPtr<Unknown> object,
                             std::unique_ptr<ControlFace> face)
    : lock_(module), class_(std::move(served)), object_(std::move(object)), face_(std::move(face)) {
  // Only the dispatch interface is required. An object without PersistData or EventSource is still
  // served, with persist_ or events_ left empty, and the methods that use those test them first.
  check(object_->queryInterface(class_.dispatchIid, dispatch_.putVoid()));
  if (failed(object_.query(persist_))) persist_.reset();
  ComPtr<EventSource> source;
  if (succeeded(object_.query(source))) {
    // The control has several IUnknown bases, so the cast picks one of them as the owner on which
    // the connection point counts its references.
    events_.emplace(*static_cast<IDispatch*>(this), *this, std::move(source), class_.eventIid);
  }
  if (face_) face_->setListener(this);
}

ServedControl::~ServedControl() {
  if (face_) {
    // Detached before the window closes, so that nothing the face does while closing can call back
    // into a control that is being destroyed.
    face_->setListener(nullptr);
    face_->close();
    face_->detach();
  }
  // Destroying the point unadvises the remaining sinks from the source, which object_ still keeps
  // alive here.
  events_.reset();
}

void* ServedControl::findInterface(REFIID iid) noexcept {
  if (class_.privateDispatchIid && IsEqualIID(iid, toNative(*class_.privateDispatchIid))) {
    return privateInterface();
  }
  return lookUp(
      iid, {
               {IID_IDispatch, as<IDispatch>()},
               {toNative(class_.dispatchIid), as<IDispatch>()},
               {IID_IPersist, as<IPersistStreamInit>()},
               {IID_IPersistStreamInit, as<IPersistStreamInit>()},
               {IID_IOleObject, as<IOleObject>()},
               {IID_IOleWindow, as<IOleInPlaceObject>()},
               {IID_IOleInPlaceObject, as<IOleInPlaceObject>()},
               {IID_IOleControl, as<IOleControl>()},
               {IID_IViewObject, as<IViewObject2>()},
               {IID_IViewObject2, as<IViewObject2>()},
               // Only an object with events has somewhere to connect to.
               {IID_IConnectionPointContainer, events_ ? as<IConnectionPointContainer>() : nullptr},
               {IID_IProvideClassInfo, as<IProvideClassInfo2>()},
               {IID_IProvideClassInfo2, as<IProvideClassInfo2>()},
               {IID_ISupportErrorInfo, as<ISupportErrorInfo>()},
           });
}

void* ServedControl::privateInterface() noexcept {
  if (!private_) {
    try {
      ComPtr<Dispatch> target;
      if (failed(object_->queryInterface(*class_.privateDispatchIid, target.putVoid())) ||
          !target) {
        return nullptr;
      }
      private_ = std::make_unique<ServedInterface>(*static_cast<IDispatch*>(this),
                                                   *class_.privateDispatchIid, std::move(target));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return static_cast<IDispatch*>(private_.get());
}

const ServedTypes& ServedControl::types() {
  // A description that throws leaves types_ unset, so the next request tries again. A class
  // without `describe` gets an empty result, which is kept like any other.
  if (!types_) types_ = class_.describe ? class_.describe() : ServedTypes{};
  return *types_;
}

HRESULT ServedControl::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return withTypes([&] {
    *count = types().dispatchInfo ? 1 : 0;
    return S_OK;
  });
}

HRESULT ServedControl::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return withTypes([&] {
    // A wrong index is refused before types() is called, so it does not cause the type information
    // to be built.
    if (index != 0 || !types().dispatchInfo) return DISP_E_BADINDEX;
    *info = types().dispatchInfo.share().detach();
    return S_OK;
  });
}

HRESULT ServedControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return withTypes([&] {
    if (!types().dispatchInfo) return DISP_E_UNKNOWNNAME;
    return automation::idsOfNames(*types().dispatchInfo.get(), names, count, ids);
  });
}

HRESULT ServedControl::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* excep, UINT* badArgument) {
  // A sink called from inside may drop the client's last reference; the call keeps its own.
  const NativePtr<IUnknown> kept = keepAlive();
  return serveInvoke(*dispatch_, member, flags, params, result, excep, badArgument);
}

HRESULT ServedControl::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = toNative(class_.clsid);
  return S_OK;
}

HRESULT ServedControl::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  // Without PersistData a stream has nowhere to go and is refused, whereas InitNew succeeds
  // because there is nothing to reset.
  if (!persist_) return E_NOTIMPL;
  std::vector<std::uint8_t> block;
  std::uint8_t chunk[256];
  for (;;) {
    ULONG got = 0;
    const HRESULT code = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(code)) return code;
    block.insert(block.end(), chunk, chunk + got);
    // Checked after each chunk, which bounds the memory an endless stream can take. Exactly 65536
    // bytes pass: 256 full chunks, then a read of 0 ends the loop. One byte more is refused.
    if (block.size() > kLargestState) return E_INVALIDARG;
    // A short read marks the end: 300 bytes arrive as 256 and then 44, and the loop stops without
    // a third read.
    if (got < sizeof chunk) break;
  }
  // An empty stream still is a state, not a fresh start: the object decides what it means.
  ExcepInfo excep;
  const HResult code = persist_->load(block, &excep);
  // hr::exception only says that `excep` holds the reason. The client gets E_FAIL and finds the
  // text in the error info, while other codes pass through unchanged.
  if (code == hr::exception) {
    setErrorInfo(excep);
    return E_FAIL;
  }
  return code;
}

HRESULT ServedControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = 0;
  return E_NOTIMPL;
}

HRESULT ServedControl::InitNew() {
  if (!persist_) return S_OK;
  ExcepInfo excep;
  // The empty block stands for a fresh start, so the object sees the same call as for an empty
  // stream.
  const HResult code = persist_->load({}, &excep);
  if (code == hr::exception) {
    setErrorInfo(excep);
    return E_FAIL;
  }
  return code;
}

HRESULT ServedControl::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  // No mnemonics: the control's face takes clicks only.
  info->cb = sizeof *info;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

HRESULT ServedControl::EnumConnectionPoints(IEnumConnectionPoints** out) {
  if (!events_) return E_NOTIMPL;
  return enumerateOne(*events_, out);
}

HRESULT ServedControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // An object without events and an interface other than the event one get the same answer: there
  // is nothing to connect to.
  if (!events_ || !IsEqualIID(iid, toNative(events_->eventIid()))) return CONNECT_E_NOCONNECTION;
  *out = NativePtr<IConnectionPoint>::retain(&*events_).detach();
  return S_OK;
}

HRESULT ServedControl::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return withTypes([&] {
    if (!types().classInfo) return E_NOTIMPL;
    *info = types().classInfo.share().detach();
    return S_OK;
  });
}

HRESULT ServedControl::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  // The default source interface is the only kind known here, and it exists only when the object
  // has events.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !events_) {
    *guid = GUID_NULL;
    return E_INVALIDARG;
  }
  *guid = toNative(events_->eventIid());
  return S_OK;
}

HRESULT ServedControl::InterfaceSupportsErrorInfo(REFIID iid) {
  return IsEqualIID(iid, IID_IPersistStreamInit) ? S_OK : S_FALSE;
}

void ServedControl::failedOnItsOwn(const std::string& text) {
  if (!events_ || class_.errorEvent == 0) return;
  const NativePtr<IUnknown> kept = keepAlive();
  // The description goes by reference: a sink may change it, and nobody reads it after. Whatever
  // it holds must cross, so ill-formed UTF-8 becomes U+FFFD.
  NativeString description(widen(text));
  VARIANTARG args[2];
  automation::initVariant(args[0]);
  automation::initVariant(args[1]);
  V_VT(&args[0]) = VT_BSTR | VT_BYREF;
  V_BSTRREF(&args[0]) = description.address();
  V_VT(&args[1]) = VT_I2;
  V_I2(&args[1]) = 0;
  DISPPARAMS params{args, nullptr, 2, 0};
  events_->fire(class_.errorEvent, params);
}

}  // namespace kel::com::win32
