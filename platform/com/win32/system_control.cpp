/*
 * Wraps a foreign COM control as an object of this layer. The constructor looks once for
 * IPersistStreamInit, and whether persist_ is set then decides both if queryInterface offers
 * PersistData and if load can work. Other interface ids are put to the control, and its answer
 * comes back inside a DispatchBridge.
 */
#include "platform/com/win32/system_control.h"

#include <objbase.h>

#include <new>

#include "platform/com/win32/dispatch_bridge.h"
#include "platform/com/win32/native_guid.h"

namespace kel::com::win32 {

SystemControl::SystemControl(NativePtr<IUnknown> control) : control_(std::move(control)) {
  // A control without stream persistence is legal; it then takes no state.
  if (FAILED(control_.query(IID_IPersistStreamInit, persist_))) persist_.reset();
}

HResult SystemControl::queryInterface(const Iid& id, void** out) {
  if (!out) return hr::pointer;
  *out = nullptr;
  if (id == Unknown::iid || (id == PersistData::iid && persist_)) {
    return Object::queryInterface(id, out);
  }
  // Reached only without persist_; the id is this layer's own, so the control is not asked for it.
  if (id == PersistData::iid) return hr::noInterface;

  const GUID native = toNative(id);
  NativePtr<IDispatch> answered;
  const HRESULT code = control_.query(native, answered);
  // A success code with a null pointer counts as a refusal too, so no bridge is built over
  // nothing.
  if (FAILED(code) || !answered) return FAILED(code) ? code : hr::noInterface;
  try {
    // The bridge's first reference is the caller's.
    *out = static_cast<Dispatch*>(makeObject<DispatchBridge>(std::move(answered)).detach());
  } catch (const std::bad_alloc&) {
    return hr::outOfMemory;
  }
  return hr::ok;
}

HResult SystemControl::load(std::span<const std::uint8_t> block, ExcepInfo*) {
  if (!persist_) return hr::noInterface;
  if (block.empty()) return persist_->InitNew();

  NativePtr<IStream> stream;
  // The stream owns its memory and frees it when the last reference goes.
  HRESULT code = CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
  if (FAILED(code)) return code;
  ULONG written = 0;
  code = stream->Write(block.data(), static_cast<ULONG>(block.size()), &written);
  if (FAILED(code)) return code;
  if (written != block.size()) return hr::fail;
  const LARGE_INTEGER start{};
  // Write leaves the position at the end, at 16 after a 16-byte block, and Load reads from the
  // current position, so without the rewind it would find no data.
  code = stream->Seek(start, STREAM_SEEK_SET, nullptr);
  if (FAILED(code)) return code;
  return persist_->Load(stream.get());
}

}  // namespace kel::com::win32
