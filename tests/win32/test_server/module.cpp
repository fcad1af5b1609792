// The server's module: its class factory and the four exports COM and regsvr32 call.
//
// NOTE: it registers under the brick control's own class id. It is meant for a throwaway Wine
// prefix; on a machine with the real control installed it refuses to register over it, and
// unregistering removes only its own entry.
#include <olectl.h>
#include <windows.h>

#include <new>
#include <string>

#include "brick/spirit_identity.h"
#include "tests/win32/test_server/recording_server.h"

namespace {

using kel::test::server::RecordingServerControl;

HMODULE module = nullptr;

CLSID brickClsid() {
  CLSID out{kel::brick::kSpiritClsid.data1,
            kel::brick::kSpiritClsid.data2,
            kel::brick::kSpiritClsid.data3,
            {}};
  for (int i = 0; i < 8; ++i) out.Data4[i] = kel::brick::kSpiritClsid.data4[i];
  return out;
}

std::wstring classKey() {
  const std::string text = kel::brick::kSpiritClsid.toString();
  return L"CLSID\\" + std::wstring(text.begin(), text.end());
}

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

std::wstring modulePath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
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
  if (!IsEqualCLSID(clsid, brickClsid())) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  return kel::test::server::liveObjects == 0 && kel::test::server::serverLocks == 0 ? S_OK
                                                                                    : S_FALSE;
}

STDAPI DllRegisterServer() {
  const std::wstring path = modulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  const std::wstring present = registeredPath();
  if (!present.empty() && lstrcmpiW(present.c_str(), path.c_str()) != 0 &&
      GetFileAttributesW(present.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return SELFREG_E_CLASS;  // another server, probably the real control, owns the id
  }
  const std::wstring key = classKey();
  const std::wstring server = key + L"\\InprocServer32";
  if (!setValue(key, nullptr, L"Kelmora test brick control") || !setValue(server, nullptr, path) ||
      !setValue(server, L"ThreadingModel", L"Apartment")) {
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

STDAPI DllUnregisterServer() {
  const std::wstring present = registeredPath();
  if (present.empty()) return S_OK;
  if (lstrcmpiW(present.c_str(), modulePath().c_str()) != 0) return S_OK;  // not ours
  const LONG code = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey().c_str());
  return code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
