#pragma once

#include <string>

#include "platform/com/guid.h"

namespace kel::com::win32 {

// What HKEY_CLASSES_ROOT says about a class's in-process server: what registering a server and
// explaining a server that would not load both read.

// "CLSID\{...}", the class's key.
std::wstring classKey(const Clsid& clsid);

// The class's InprocServer32 entry.
struct ServerEntry {
  enum class State {
    none,        // no entry names a file: no key, no value, or an empty one
    file,        // it names `file`
    unreadable,  // there is a value, but not one that reads as a path
  };
  State state = State::none;
  // The file itself: the value without the quotes a path with spaces may be written in, and
  // with its environment variables expanded.
  std::wstring file;
};
ServerEntry serverEntry(const Clsid& clsid);

// The file the class's entry names, or "" when it names none.
std::wstring registeredServer(const Clsid& clsid);

// Whether two paths name the same file as Windows compares paths: whatever the case.
bool samePath(const std::wstring& a, const std::wstring& b);

}  // namespace kel::com::win32
