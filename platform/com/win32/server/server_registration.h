#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/win32/native/registered_server.h"

namespace kel::com::win32 {

// An in-process server's entry under its class id in HKEY_CLASSES_ROOT, as DllRegisterServer and
// DllUnregisterServer keep it. The entry is written only where the class is free or already
// names this module's file; never over another server's (the real control, say), even one
// whose file is gone. Only this module's own entry is ever removed.

// A further value under the class's key: `subkey` relative to it ("" for the key itself), `name`
// null for the key's default value.
struct ClassValue {
  std::wstring subkey;
  const wchar_t* name = nullptr;
  std::wstring value;
};

// Registers `module` as the apartment-threaded server of `clsid`, named `description`, with the
// further values. S_OK, or SELFREG_E_CLASS when the class's entry names another file (or cannot
// be read) or a value could not be written.
HRESULT registerServer(const Clsid& clsid, HMODULE module, const std::wstring& description,
                       std::span<const ClassValue> more = {});
// Removes the class's entry when it names `module`'s file; S_OK also when there is nothing of
// ours, which is then left as it is.
HRESULT unregisterServer(const Clsid& clsid, HMODULE module);

}  // namespace kel::com::win32
