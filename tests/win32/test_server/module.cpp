// The server's module: its class factory and the four exports COM and regsvr32 call.
//
// NOTE: it registers under the brick control's own class id. It is meant for a throwaway Wine
// prefix; on a machine with the real control installed it refuses to register over it, and
// unregistering removes only its own entry.
#include <olectl.h>
#include <windows.h>

#include <new>
#include <string>

#include "brick_interface/identity.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/server/server_registration.h"
#include "tests/win32/test_server/recording_server.h"

namespace {

using kel::test::server::RecordingServerControl;

HMODULE module = nullptr;

// The factory lives as long as the DLL; its count only tells whether the DLL may unload.
class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(++kel::test::server::serverLocks) + 1;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    return static_cast<ULONG>(--kel::test::server::serverLocks) + 1;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* control = new (std::nothrow) RecordingServerControl;
    if (!control) return E_OUTOFMEMORY;
    const HRESULT code = control->QueryInterface(iid, out);
    control->Release();  // the creation's own reference: the caller's is the one it asked for
    return code;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++kel::test::server::serverLocks;
    } else {
      --kel::test::server::serverLocks;
    }
    return S_OK;
  }
};

Factory factory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(clsid, kel::com::win32::toNative(kel::brick_interface::kSpiritClsid))) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  return kel::test::server::liveObjects == 0 && kel::test::server::serverLocks == 0 ? S_OK
                                                                                    : S_FALSE;
}

STDAPI DllRegisterServer() {
  return kel::com::win32::registerServer(kel::brick_interface::kSpiritClsid, module,
                                         L"Kelmora test brick control");
}

STDAPI DllUnregisterServer() {
  return kel::com::win32::unregisterServer(kel::brick_interface::kSpiritClsid, module);
}
