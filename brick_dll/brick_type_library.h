#pragma once

#include <oaidl.h>

#include "platform/com/win32/native/native_ptr.h"

namespace kel::brick_dll {

// The brick control's type information, built in memory for an object whose client first asks
// for it (a few hundred microseconds): the dispatch interface _DSpirit with the 26 operations and
// the three properties, the event interface with its nine events, and the coclass that joins them,
// the events as its default source. A container reads the event interface's id from it; a client
// that binds by name finds the DISPIDs in it. Throws SystemError when the system cannot build
// it.
struct BrickTypeInfo {
  com::win32::NativePtr<ITypeInfo> coclass;
  com::win32::NativePtr<ITypeInfo> dispatch;
  com::win32::NativePtr<ITypeInfo> events;
};

BrickTypeInfo buildBrickTypeInfo();

}  // namespace kel::brick_dll
