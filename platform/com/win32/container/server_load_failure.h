#pragma once

#include "platform/com/guid.h"
#include "platform/com/result.h"

namespace kel::com::win32 {

// Explains why the in-process server registered for `clsid` did not load when the system failed
// to make an object of it with `code`, and throws that as ServerNotLoaded: the file the class's
// registration names, and the loader's own reason where the file is missing or is no DLL (the
// system's code alone often says no more than "Access denied"); otherwise the code's text.
[[noreturn]] void throwServerNotLoaded(const Clsid& clsid, HResult code);

}  // namespace kel::com::win32
