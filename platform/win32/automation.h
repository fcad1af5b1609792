#pragma once

#include <ole2.h>
#include <olectl.h>

namespace kel::automation {

// The system's strings, variants and type libraries as IDispatch passes them, from its
// automation library (oleaut32), which is loaded the first time one of these is called instead
// of with the program or kelmora-brick.dll: a start with the built-in brick needs none of them,
// nor does a host's start of the DLL, and the library brought a tenth of what Kelmora's start
// adds to the working set. Each does what its namesake in the
// library does; where the library cannot be loaded, a string is not made (null, as when memory
// runs out) and the others fail with the loader's error, leaving nothing to free behind.

// SysAllocStringLen: `length` units of `text`, or room for them when `text` is null.
BSTR allocString(const wchar_t* text, UINT length) noexcept;
// SysAllocString: a copy of the NUL-terminated `text`.
BSTR allocString(const wchar_t* text) noexcept;
void freeString(BSTR text) noexcept;
UINT stringLength(BSTR text) noexcept;

// VariantInit needs nothing of the library: it marks a variant empty.
inline void initVariant(VARIANT& value) noexcept {
  V_VT(&value) = VT_EMPTY;
}
HRESULT clearVariant(VARIANT& value) noexcept;
// The system declares the sources without const; it only reads them.
HRESULT copyVariant(VARIANT& to, const VARIANT& from) noexcept;
// A copy of what `from` refers to, when it holds a reference.
HRESULT copyVariantIndirect(VARIANT& to, const VARIANT& from) noexcept;
HRESULT changeVariantType(VARIANT& to, const VARIANT& from, LCID locale, USHORT flags,
                          VARTYPE type) noexcept;
// OleCreateFontIndirect.
HRESULT createFontIndirect(FONTDESC& description, REFIID iid, void** out) noexcept;

// DispGetIDsOfNames: the DISPIDs of `names` by `info`'s type.
HRESULT idsOfNames(ITypeInfo& info, LPOLESTR* names, UINT count, DISPID* ids) noexcept;
// LoadRegTypeLib and CreateTypeLib2, which only a registration needs.
HRESULT loadRegisteredTypeLibrary(REFGUID id, WORD major, WORD minor, LCID locale,
                                  ITypeLib** out) noexcept;
HRESULT createTypeLibrary(SYSKIND kind, LPCOLESTR file, ICreateTypeLib2** out) noexcept;

}  // namespace kel::automation
