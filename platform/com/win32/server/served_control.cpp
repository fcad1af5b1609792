#include "platform/com/win32/server/served_control.h"

#include <ole2.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/native_variant.h"
#include "platform/com/win32/native/served_dispatch.h"

namespace kel::com::win32 {

namespace {

// More than any control's saved state: a stream that goes on is not one.
constexpr ULONG kLargestState = 64 * 1024;

template <class I>
HRESULT hand(I* self, void** out) {
  *out = self;
  self->AddRef();
  return S_OK;
}

std::wstring wide(const std::string& utf8) {
  const std::u16string_view units = Bstr::fromUtf8(utf8).units();
  return std::wstring(units.begin(), units.end());
}

// For a text that must cross whatever it holds: ill-formed UTF-8 becomes U+FFFD.
BSTR lossyBstr(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (out && length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out, length);
  return out;
}

// A refused block's reason, for the client to read with GetErrorInfo.
void setErrorInfo(const ExcepInfo& info) {
  NativePtr<ICreateErrorInfo> made;
  if (FAILED(CreateErrorInfo(made.put()))) return;
  std::wstring description = wide(info.description);
  std::wstring source = wide(info.source);
  made->SetGUID(IID_IPersistStreamInit);
  made->SetDescription(description.data());
  made->SetSource(source.data());
  NativePtr<IErrorInfo> error;
  if (SUCCEEDED(made.query(IID_IErrorInfo, error))) SetErrorInfo(0, error.get());
}

// A call that needs the type information: when it cannot be built, the call answers why.
template <class Call>
HRESULT withTypes(Call call) {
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
  check(object_->queryInterface(class_.dispatchIid, dispatch_.putVoid()));
  if (failed(object_.query(persist_))) persist_.reset();
  ComPtr<EventSource> source;
  if (succeeded(object_.query(source))) {
    events_.emplace(*static_cast<IDispatch*>(this), *this, std::move(source), class_.eventIid);
  }
  if (face_) face_->setListener(this);
}

ServedControl::~ServedControl() {
  if (face_) {
    face_->setListener(nullptr);
    face_->close();
    face_->detach();
  }
  events_.reset();
}

ULONG ServedControl::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT ServedControl::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      IsEqualIID(iid, toNative(class_.dispatchIid))) {
    return hand(static_cast<IDispatch*>(this), out);
  }
  if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit)) {
    return hand(static_cast<IPersistStreamInit*>(this), out);
  }
  if (IsEqualIID(iid, IID_IOleObject)) return hand(static_cast<IOleObject*>(this), out);
  if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject)) {
    return hand(static_cast<IOleInPlaceObject*>(this), out);
  }
  if (IsEqualIID(iid, IID_IOleControl)) return hand(static_cast<IOleControl*>(this), out);
  if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2)) {
    return hand(static_cast<IViewObject2*>(this), out);
  }
  if (IsEqualIID(iid, IID_IConnectionPointContainer) && events_) {
    return hand(static_cast<IConnectionPointContainer*>(this), out);
  }
  if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2)) {
    return hand(static_cast<IProvideClassInfo2*>(this), out);
  }
  if (IsEqualIID(iid, IID_ISupportErrorInfo))
    return hand(static_cast<ISupportErrorInfo*>(this), out);
  return E_NOINTERFACE;
}

const ServedTypes& ServedControl::types() {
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
    if (index != 0 || !types().dispatchInfo) return DISP_E_BADINDEX;
    *info = types().dispatchInfo.share().detach();
    return S_OK;
  });
}

HRESULT ServedControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return withTypes([&] {
    if (!types().dispatchInfo) return DISP_E_UNKNOWNNAME;
    return DispGetIDsOfNames(types().dispatchInfo.get(), names, count, ids);
  });
}

HRESULT ServedControl::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* excep, UINT* badArgument) {
  // A sink called from inside may drop the client's last reference; the call keeps its own.
  AddRef();
  const HRESULT code = serveInvoke(*dispatch_, member, flags, params, result, excep, badArgument);
  Release();
  return code;
}

HRESULT ServedControl::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = toNative(class_.clsid);
  return S_OK;
}

HRESULT ServedControl::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  if (!persist_) return E_NOTIMPL;
  std::vector<std::uint8_t> block;
  std::uint8_t chunk[256];
  for (;;) {
    ULONG got = 0;
    const HRESULT code = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(code)) return code;
    block.insert(block.end(), chunk, chunk + got);
    if (block.size() > kLargestState) return E_INVALIDARG;
    if (got < sizeof chunk) break;
  }
  // An empty stream still is a state, not a fresh start: the object decides what it means.
  ExcepInfo excep;
  const HResult code = persist_->load(block, &excep);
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
  if (!events_ || !IsEqualIID(iid, toNative(events_->eventIid()))) return CONNECT_E_NOCONNECTION;
  events_->AddRef();
  *out = &*events_;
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
  // The description goes by reference: a sink may change it, and nobody reads it after.
  BSTR description = lossyBstr(text);
  VARIANTARG args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  V_VT(&args[0]) = VT_BSTR | VT_BYREF;
  V_BSTRREF(&args[0]) = &description;
  V_VT(&args[1]) = VT_I2;
  V_I2(&args[1]) = 0;
  DISPPARAMS params{args, nullptr, 2, 0};
  AddRef();
  events_->fire(class_.errorEvent, params);
  SysFreeString(description);
  Release();
}

}  // namespace kel::com::win32
