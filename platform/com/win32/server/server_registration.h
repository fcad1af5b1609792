#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "platform/com/guid.h"

namespace kel::com::win32 {

// An in-process server's entry under its class id in HKEY_CLASSES_ROOT, as DllRegisterServer and
// DllUnregisterServer keep it. The entry is never written over another server whose file is there
// (the real control, say), and only this module's own entry is ever removed.

// "CLSID\{...}", the class's key.
std::wstring classKey(const Clsid& clsid);
// The server registered under the class id, or "" when there is none.
std::wstring registeredServer(const Clsid& clsid);

// A further value under the class's key: `subkey` relative to it ("" for the key itself), `name`
// null for the key's default value.
struct ClassValue {
  std::wstring subkey;
  const wchar_t* name = nullptr;
  std::wstring value;
};

// Registers `module` as the apartment-threaded server of `clsid`, named `description`, with the
// further values. S_OK, or SELFREG_E_CLASS when another server owns the class or a value could
// not be written.
HRESULT registerServer(const Clsid& clsid, HMODULE module, const std::wstring& description,
                       std::span<const ClassValue> more = {});
// Removes the class's entry when it names `module`; S_OK also when there is nothing of ours.
HRESULT unregisterServer(const Clsid& clsid, HMODULE module);

}  // namespace kel::com::win32
