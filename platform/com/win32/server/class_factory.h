#pragma once

#include <unknwn.h>

#include "platform/com/win32/native/native_ptr.h"
#include "platform/com/win32/server/module_count.h"

namespace kel::com::win32 {

// What a factory makes: a new object of the DLL counted by `module`, with its first reference.
// May throw SystemError or bad_alloc, which CreateInstance answers with their codes.
using MakeServed = NativePtr<IUnknown> (*)(ModuleCount& module);

// The system's class factory for one class of an in-process server, as DllGetClassObject hands
// it out: each CreateInstance makes a new object with `make` (no aggregation). While anyone holds
// the factory, and from each LockServer(TRUE) to its LockServer(FALSE), the DLL stays loaded.
NativePtr<IClassFactory> makeClassFactory(ModuleCount& module, MakeServed make);

}  // namespace kel::com::win32
