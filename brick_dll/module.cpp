// The DLL's module: its class factory and the four exports COM and regsvr32 call.
//
// It registers under the brick control's own class id, so that a program written for the
// control hosts the simulated brick instead. It never registers over another server that is
// there (the real control, say), and unregistering removes only its own entry.
#include <olectl.h>
#include <windows.h>

#include <exception>
#include <new>
#include <string>

#include "brick_dll/brick_control.h"
#include "platform/com/errors.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/server/module_count.h"
#include "platform/com/win32/server/server_registration.h"
#include "simulator/identity.h"

namespace {

using kel::com::win32::ModuleCount;

HMODULE module = nullptr;
ModuleCount moduleCount;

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
  // The factory lives as long as the DLL; a reference to it is a lock on the DLL.
  ULONG STDMETHODCALLTYPE AddRef() override {
    moduleCount.lock();
    return 2;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    moduleCount.unlock();
    return 1;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      IUnknown* control = kel::brick_dll::createBrickControl(moduleCount);
      const HRESULT code = control->QueryInterface(iid, out);
      control->Release();  // the creation's own reference: the caller's is the one it asked for
      return code;
    } catch (const kel::com::SystemError& error) {
      return error.code();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      moduleCount.lock();
    } else {
      moduleCount.unlock();
    }
    return S_OK;
  }
};

Factory factory;

// Through the narrow conversion: the wide one drags the whole wide printf into the DLL.
std::wstring decimal(DWORD value) {
  const std::string digits = std::to_string(value);
  return std::wstring(digits.begin(), digits.end());
}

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
  if (!IsEqualCLSID(clsid, kel::com::win32::toNative(kel::sim::kBrickClsid))) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  return moduleCount.idle() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
  // What marks the class as a control, and what its container must know before it loads it.
  const kel::com::win32::ClassValue control[] = {
      {L"Control", nullptr, L""},
      {L"Version", nullptr, L"1.0"},
      {L"MiscStatus", nullptr, L"0"},
      {L"MiscStatus\\1", nullptr, decimal(kel::brick_dll::kBrickMiscStatus)},
  };
  return kel::com::win32::registerServer(kel::sim::kBrickClsid, module,
                                         L"Kelmora simulated brick control", control);
}

STDAPI DllUnregisterServer() {
  return kel::com::win32::unregisterServer(kel::sim::kBrickClsid, module);
}
