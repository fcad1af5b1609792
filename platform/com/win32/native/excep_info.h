#pragma once

#include <oaidl.h>

#include "platform/com/dispatch.h"

namespace kel::com::win32 {

// What a control reported in the system's EXCEPINFO, as our ExcepInfo. Runs the control's
// deferred fill-in first when it left one, and frees the three strings, so `native` holds none
// afterwards.
ExcepInfo takeExcepInfo(EXCEPINFO& native);

// Frees whatever strings a control left in `native`, for the paths that do not read them.
void freeExcepInfo(EXCEPINFO& native) noexcept;

}  // namespace kel::com::win32
