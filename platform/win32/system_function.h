#pragma once

#include <windows.h>

namespace kel {

// A function of a system DLL, looked up the first time it is asked for instead of being
// imported. Some DLLs the program needs only for what a person may never do (the save dialog, a
// screen reader's questions) load a good part of the system with them; imported, they would be
// loaded and counted in the working set at every start. The DLL stays loaded once it is.
// Null when the DLL or the function is not there.
template <class Function>
Function* systemFunction(const wchar_t* library, const char* name) noexcept {
  HMODULE module = GetModuleHandleW(library);
  if (!module) module = LoadLibraryW(library);
  if (!module) return nullptr;
  // Through the generic function type, which converts to and from any other without a warning.
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace kel
