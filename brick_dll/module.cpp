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
#include "platform/com/win32/module_count.h"
#include "platform/com/win32/native_guid.h"
#include "simulator/identity.h"

namespace {

using kel::com::win32::ModuleCount;

HMODULE module = nullptr;
ModuleCount moduleCount;

std::wstring classKey() {
  const std::string text = kel::sim::kBrickClsid.toString();
  return L"CLSID\\" + std::wstring(text.begin(), text.end());
}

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

std::wstring modulePath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

// The server path registered under the class id, or "" when there is none.
std::wstring registeredPath() {
  wchar_t path[MAX_PATH];
  DWORD size = sizeof path;
  const std::wstring key = classKey() + L"\\InprocServer32";
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return path;
}

bool setValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool ours(const std::wstring& present) {
  return lstrcmpiW(present.c_str(), modulePath().c_str()) == 0;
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
  const std::wstring path = modulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  const std::wstring present = registeredPath();
  if (!present.empty() && !ours(present) &&
      GetFileAttributesW(present.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return SELFREG_E_CLASS;  // another server, probably the real control, owns the id
  }
  const std::wstring key = classKey();
  const std::wstring server = key + L"\\InprocServer32";
  const bool written =
      setValue(key, nullptr, L"Kelmora simulated brick control") &&
      setValue(server, nullptr, path) && setValue(server, L"ThreadingModel", L"Apartment") &&
      setValue(key + L"\\Control", nullptr, L"") && setValue(key + L"\\Version", nullptr, L"1.0") &&
      setValue(key + L"\\MiscStatus", nullptr, L"0") &&
      setValue(key + L"\\MiscStatus\\1", nullptr, decimal(kel::brick_dll::kBrickMiscStatus));
  return written ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
  const std::wstring present = registeredPath();
  if (present.empty() || !ours(present)) return S_OK;  // nothing of ours is there
  const LONG code = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey().c_str());
  return code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
