#pragma once

#include <oleidl.h>
#include <unknwn.h>

#include "platform/com/win32/native/native_ptr.h"
#include "platform/com/win32/server/module_count.h"

namespace kel::brick_dll {

// What a container of a control made with a framework expects to read: activate it as soon as
// it is visible, in place from the inside out, with its client site before its state.
inline constexpr DWORD kBrickMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                          OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                          OLEMISC_RECOMPOSEONRESIZE;

// A new simulated brick as a control of the system, with its face and type information, and
// its first reference. Throws SystemError (or bad_alloc) when it cannot be made.
com::win32::NativePtr<IUnknown> createBrickControl(com::win32::ModuleCount& module);

}  // namespace kel::brick_dll
