/*
 * Writes and removes the registry entry through which COM finds an in-process server. Both
 * functions first read the present entry with serverEntry and compare its file with the module's
 * own path, which decides whether the registry is touched. Registration then writes the class key,
 * its InprocServer32 subkey and the caller's further values, in that order, and stops at the first
 * failure.
 */
#include "platform/com/win32/server/server_registration.h"

#include <olectl.h>

namespace kel::com::win32 {

namespace {

std::wstring modulePath(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  // A path that does not fit is cut and reported with length MAX_PATH, so 260 counts as failure
  // and at most 259 characters pass.
  return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

bool setValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  // The size is in bytes and includes the terminating zero: "abc" is stored as (3 + 1) * 2 = 8
  // bytes.
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

HRESULT registerServer(const Clsid& clsid, HMODULE module, const std::wstring& description,
                       std::span<const ClassValue> more) {
  const std::wstring path = modulePath(module);
  if (path.empty()) return SELFREG_E_CLASS;
  const ServerEntry present = serverEntry(clsid);
  // Another server, probably the real control, owns the id; a missing file is still its entry.
  if (present.state == ServerEntry::State::unreadable) return SELFREG_E_CLASS;
  if (present.state == ServerEntry::State::file && !samePath(present.file, path)) {
    return SELFREG_E_CLASS;
  }
  const std::wstring key = classKey(clsid);
  const std::wstring server = key + L"\\InprocServer32";
  bool written = setValue(key, nullptr, description) && setValue(server, nullptr, path) &&
                 setValue(server, L"ThreadingModel", L"Apartment");
  for (const ClassValue& value : more) {
    if (!written) break;
    written =
        setValue(value.subkey.empty() ? key : key + L"\\" + value.subkey, value.name, value.value);
  }
  return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT unregisterServer(const Clsid& clsid, HMODULE module) {
  const ServerEntry present = serverEntry(clsid);
  if (present.state != ServerEntry::State::file || !samePath(present.file, modulePath(module))) {
    return S_OK;  // nothing of ours
  }
  // Takes the subkeys along, so the further values written at registration go too.
  const LONG code = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey(clsid).c_str());
  return code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

}  // namespace kel::com::win32
