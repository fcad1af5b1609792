#include "platform/com/win32/native/excep_info.h"

#include <ole2.h>

#include "platform/com/win32/native/native_variant.h"
#include "platform/win32/automation.h"

namespace kel::com::win32 {

namespace {

// A control gives either a full failure code or a 16-bit one of its own. The 16-bit codes are
// carried in the interface-specific range from 0x200 up, the way clients of the platform
// conventionally widen them.
HResult controlCode(const EXCEPINFO& native) {
  if (native.scode != 0) return native.scode;
  if (native.wCode == 0) return 0;
  constexpr std::uint32_t kFirst = 0x80040200;
  constexpr std::uint32_t kLast = 0x8004FFFF;
  const std::uint32_t widened = kFirst + native.wCode;
  return hr::code(widened > kLast ? kLast : widened);
}

}  // namespace

ExcepInfo takeExcepInfo(EXCEPINFO& native) {
  // The control may leave the texts to be filled in only when someone reads them. What the
  // fill-in returns changes nothing: whatever it managed to fill is all there is.
  if (native.pfnDeferredFillIn) {
    (void)native.pfnDeferredFillIn(&native);
    native.pfnDeferredFillIn = nullptr;
  }
  ExcepInfo out;
  try {
    out.code = controlCode(native);
    out.description = fromNative(native.bstrDescription).toUtf8();
    out.source = fromNative(native.bstrSource).toUtf8();
    out.helpFile = fromNative(native.bstrHelpFile).toUtf8();
    out.helpContext = native.dwHelpContext;
  } catch (...) {
    freeExcepInfo(native);
    throw;
  }
  freeExcepInfo(native);
  return out;
}

void freeExcepInfo(EXCEPINFO& native) noexcept {
  automation::freeString(native.bstrSource);
  automation::freeString(native.bstrDescription);
  automation::freeString(native.bstrHelpFile);
  native.bstrSource = nullptr;
  native.bstrDescription = nullptr;
  native.bstrHelpFile = nullptr;
}

}  // namespace kel::com::win32
