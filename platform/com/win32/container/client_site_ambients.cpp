#include <ole2.h>
#include <olectl.h>

#include "platform/com/win32/container/client_site.h"
#include "platform/win32/automation.h"

// The ambient properties a control reads from its site.
namespace kel::com::win32 {

namespace {

HRESULT answerBool(VARIANT* result, bool value) {
  V_VT(result) = VT_BOOL;
  V_BOOL(result) = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT answerI4(VARIANT* result, LONG value) {
  V_VT(result) = VT_I4;
  V_I4(result) = value;
  return S_OK;
}

HRESULT answerFont(VARIANT* result, const Ambients& ambients) {
  // Points from the character height at 96 dpi, as the window definition gives it.
  FONTDESC description{};
  description.cbSizeofstruct = sizeof description;
  std::wstring family = ambients.fontFamily;
  description.lpstrName = family.data();
  description.cySize.int64 = static_cast<LONGLONG>(ambients.fontPixelHeight) * 72 * 10000 / 96;
  description.sWeight = FW_NORMAL;
  description.sCharset = DEFAULT_CHARSET;
  IFontDisp* font = nullptr;
  const HRESULT made =
      automation::createFontIndirect(description, IID_IFontDisp, reinterpret_cast<void**>(&font));
  if (FAILED(made)) return made;
  V_VT(result) = VT_DISPATCH;
  V_DISPATCH(result) = font;
  return S_OK;
}

}  // namespace

HRESULT ClientSite::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ClientSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT ClientSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}

HRESULT ClientSite::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                           EXCEPINFO*, UINT*) {
  if ((flags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
  if (!result) return E_POINTER;
  automation::initVariant(*result);
  switch (member) {
    case DISPID_AMBIENT_USERMODE:
      return answerBool(result, true);
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
      return answerBool(result, false);
    case DISPID_AMBIENT_BACKCOLOR:
      // OLE_COLOR: the system colour by index, so a change of scheme reaches the control.
      return answerI4(result, static_cast<LONG>(0x80000000u | COLOR_BTNFACE));
    case DISPID_AMBIENT_FORECOLOR:
      return answerI4(result, static_cast<LONG>(0x80000000u | COLOR_WINDOWTEXT));
    case DISPID_AMBIENT_LOCALEID:
      return answerI4(result, static_cast<LONG>(GetUserDefaultLCID()));
    case DISPID_AMBIENT_FONT:
      return answerFont(result, ambients_);
    case DISPID_AMBIENT_DISPLAYNAME:
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = automation::allocString(ambients_.displayName.c_str());
      return V_BSTR(result) ? S_OK : E_OUTOFMEMORY;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace kel::com::win32
