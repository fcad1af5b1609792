#include "platform/com/win32/native/served_dispatch.h"

#include <ole2.h>

#include <new>
#include <vector>

#include "platform/com/errors.h"
#include "platform/com/win32/native/native_variant.h"
#include "platform/win32/automation.h"

namespace kel::com::win32 {

namespace {

// Method, get and put are 1, 2 and 4, so the mask is 7. Flags of 3, a method or a get, reach the
// target as 3, while DISPATCH_PROPERTYPUTREF alone (8) leaves nothing and is refused.
constexpr WORD kKinds = DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;

// A caller may pass any argument by reference; the members we serve take them all by value.
HRESULT readArgument(const VARIANT& native, Variant& out) {
  if ((V_VT(&native) & VT_BYREF) == 0) return fromNative(native, out);
  VARIANT value;
  automation::initVariant(value);
  const HRESULT copied = automation::copyVariantIndirect(value, native);
  if (FAILED(copied)) return copied;
  const HRESULT read = fromNative(value, out);
  automation::clearVariant(value);
  return read;
}

// Returns DISP_E_EXCEPTION with or without a structure to fill, so the caller can return its
// result directly. The strings put in `excep` become the client's to free.
HRESULT writeExcepInfo(const ExcepInfo& info, EXCEPINFO* excep) {
  if (!excep) return DISP_E_EXCEPTION;
  *excep = EXCEPINFO{};
  // A refusal that carries no code still needs a failure here, so 0 becomes DISP_E_EXCEPTION.
  excep->scode = info.code != 0 ? info.code : DISP_E_EXCEPTION;
  excep->bstrDescription = toNativeBstr(Bstr::fromUtf8(info.description));
  excep->bstrSource = toNativeBstr(Bstr::fromUtf8(info.source));
  excep->bstrHelpFile = toNativeBstr(Bstr::fromUtf8(info.helpFile));
  excep->dwHelpContext = info.helpContext;
  return DISP_E_EXCEPTION;
}

}  // namespace

HRESULT serveInvoke(Dispatch& target, DISPID member, WORD flags, const DISPPARAMS* params,
                    VARIANT* result, EXCEPINFO* excep, UINT* badArgument) noexcept {
  if (!params) return E_POINTER;
  if ((flags & kKinds) == 0) return DISP_E_MEMBERNOTFOUND;
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  if (put) {
    if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTFOUND;
    }
  } else if (params->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  if (params->cArgs > 0 && !params->rgvarg) return E_POINTER;
  try {
    std::vector<Variant> args(params->cArgs);
    for (UINT i = 0; i < params->cArgs; ++i) {
      // With three arguments, args[0] is read from rgvarg[2], args[1] from rgvarg[1] and args[2]
      // from rgvarg[0].
      const UINT native = params->cArgs - 1 - i;
      const HRESULT read = readArgument(params->rgvarg[native], args[i]);
      if (FAILED(read)) {
        // The client counts in its own array, so it gets the index into rgvarg and not the one
        // into `args`.
        if (badArgument) *badArgument = native;
        return read == DISP_E_BADVARTYPE ? DISP_E_TYPEMISMATCH : read;
      }
    }
    Variant answer;
    ExcepInfo info;
    // The target gets a null answer pointer when the client wants no result.
    const HResult code = target.invoke(member, static_cast<InvokeKind>(flags & kKinds), args,
                                       result ? &answer : nullptr, &info);
    if (code == hr::exception) return writeExcepInfo(info, excep);
    if (failed(code)) return code;
    if (result) {
      const HRESULT made = toNative(answer, *result);
      if (FAILED(made)) return made;
    }
    // The target's own success code goes back, so S_FALSE is not flattened to S_OK.
    return code;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const SystemError& error) {
    // A description that is not valid UTF-8: the call itself has run, its report cannot cross.
    return error.code();
  }
}

}  // namespace kel::com::win32
