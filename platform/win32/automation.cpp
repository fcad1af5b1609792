#include "platform/win32/automation.h"

#include "platform/win32/system_function.h"

namespace kel::automation {

namespace {

template <class Function>
Function* function(const char* name) noexcept {
  return systemFunction<Function>(L"oleaut32.dll", name);
}

HRESULT notLoaded() noexcept {
  return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
}

}  // namespace

BSTR allocString(const wchar_t* text, UINT length) noexcept {
  static auto* const alloc = function<decltype(SysAllocStringLen)>("SysAllocStringLen");
  return alloc ? alloc(text, length) : nullptr;
}

BSTR allocString(const wchar_t* text) noexcept {
  static auto* const alloc = function<decltype(SysAllocString)>("SysAllocString");
  return alloc ? alloc(text) : nullptr;
}

void freeString(BSTR text) noexcept {
  // A string that is there was made by the library, which is then loaded.
  if (!text) return;
  static auto* const free = function<decltype(SysFreeString)>("SysFreeString");
  if (free) free(text);
}

UINT stringLength(BSTR text) noexcept {
  if (!text) return 0;
  static auto* const length = function<decltype(SysStringLen)>("SysStringLen");
  return length ? length(text) : 0;
}

HRESULT clearVariant(VARIANT& value) noexcept {
  // Nothing to free in an empty variant, which is what most calls clear.
  if (V_VT(&value) == VT_EMPTY) return S_OK;
  static auto* const clear = function<decltype(VariantClear)>("VariantClear");
  return clear ? clear(&value) : notLoaded();
}

HRESULT copyVariant(VARIANT& to, const VARIANT& from) noexcept {
  static auto* const copy = function<decltype(VariantCopy)>("VariantCopy");
  return copy ? copy(&to, const_cast<VARIANT*>(&from)) : notLoaded();
}

HRESULT copyVariantIndirect(VARIANT& to, const VARIANT& from) noexcept {
  static auto* const copy = function<decltype(VariantCopyInd)>("VariantCopyInd");
  return copy ? copy(&to, const_cast<VARIANT*>(&from)) : notLoaded();
}

HRESULT changeVariantType(VARIANT& to, const VARIANT& from, LCID locale, USHORT flags,
                          VARTYPE type) noexcept {
  static auto* const change = function<decltype(VariantChangeTypeEx)>("VariantChangeTypeEx");
  return change ? change(&to, const_cast<VARIANT*>(&from), locale, flags, type) : notLoaded();
}

HRESULT createFontIndirect(FONTDESC& description, REFIID iid, void** out) noexcept {
  static auto* const create = function<decltype(OleCreateFontIndirect)>("OleCreateFontIndirect");
  return create ? create(&description, iid, out) : notLoaded();
}

HRESULT idsOfNames(ITypeInfo& info, LPOLESTR* names, UINT count, DISPID* ids) noexcept {
  static auto* const find = function<decltype(DispGetIDsOfNames)>("DispGetIDsOfNames");
  return find ? find(&info, names, count, ids) : notLoaded();
}

HRESULT loadRegisteredTypeLibrary(REFGUID id, WORD major, WORD minor, LCID locale,
                                  ITypeLib** out) noexcept {
  static auto* const load = function<decltype(LoadRegTypeLib)>("LoadRegTypeLib");
  return load ? load(id, major, minor, locale, out) : notLoaded();
}

HRESULT createTypeLibrary(SYSKIND kind, LPCOLESTR file, ICreateTypeLib2** out) noexcept {
  static auto* const create = function<decltype(CreateTypeLib2)>("CreateTypeLib2");
  return create ? create(kind, file, out) : notLoaded();
}

}  // namespace kel::automation
