#include "platform/com/win32/native/native_variant.h"

#include <ole2.h>

#include <cstddef>

#include "platform/win32/automation.h"

namespace kel::com::win32 {

namespace {

// A value of a type we do not carry (a double, a byte, a date...) is read as the system's own
// coercion writes it as text, in the invariant locale; a conversion to the type the caller
// wants then reads that text by the same rules as the system would read the value. A date goes
// by its number of days. What has no text (an object, an array, null) is hr::badVarType.
HResult readAsText(const VARIANT& value, Variant& out) {
  VARIANT source;
  automation::initVariant(source);
  HRESULT code = automation::copyVariant(source, value);
  if (SUCCEEDED(code) && V_VT(&source) == VT_DATE) {
    code = automation::changeVariantType(source, source, LOCALE_INVARIANT, 0, VT_R8);
  }
  VARIANT text;
  automation::initVariant(text);
  if (SUCCEEDED(code)) {
    code = automation::changeVariantType(text, source, LOCALE_INVARIANT, 0, VT_BSTR);
  }
  automation::clearVariant(source);
  if (FAILED(code) || V_VT(&text) != VT_BSTR) {
    automation::clearVariant(text);
    return hr::badVarType;
  }
  out = Variant::bstr(fromNative(V_BSTR(&text)));
  automation::clearVariant(text);
  return hr::ok;
}

}  // namespace

Bstr fromNative(BSTR text) {
  if (!text) return Bstr();
  const UINT length = automation::stringLength(text);
  std::u16string units(length, u'\0');
  for (UINT i = 0; i < length; ++i) units[i] = static_cast<char16_t>(text[i]);
  return Bstr(std::move(units));
}

BSTR toNativeBstr(const Bstr& text) noexcept {
  const std::u16string_view units = text.units();
  // With no source the system hands out room for the units and the closing NUL.
  BSTR out = automation::allocString(nullptr, static_cast<UINT>(units.size()));
  if (!out) return nullptr;
  for (std::size_t i = 0; i < units.size(); ++i) out[i] = static_cast<wchar_t>(units[i]);
  return out;
}

HResult toNative(const Variant& value, VARIANT& out) noexcept {
  automation::initVariant(out);
  switch (value.type()) {
    case VarType::empty:
      return hr::ok;
    case VarType::i2:
      V_VT(&out) = VT_I2;
      V_I2(&out) = value.toI2();
      return hr::ok;
    case VarType::i4:
      V_VT(&out) = VT_I4;
      V_I4(&out) = value.toI4();
      return hr::ok;
    case VarType::boolean:
      // The bits as they are: a control may tell true from -1 and 1.
      V_VT(&out) = VT_BOOL;
      V_BOOL(&out) = value.boolBits();
      return hr::ok;
    case VarType::bstr: {
      BSTR text = toNativeBstr(value.toBstr());
      if (!text) return hr::outOfMemory;
      V_VT(&out) = VT_BSTR;
      V_BSTR(&out) = text;
      return hr::ok;
    }
  }
  return hr::badVarType;
}

HResult fromNative(const VARIANT& value, Variant& out) {
  switch (V_VT(&value)) {
    case VT_EMPTY:
      out = Variant();
      return hr::ok;
    case VT_I2:
      out = Variant::i2(V_I2(&value));
      return hr::ok;
    case VT_I4:
      out = Variant::i4(V_I4(&value));
      return hr::ok;
    case VT_BOOL:
      out = Variant::booleanBits(V_BOOL(&value));
      return hr::ok;
    case VT_BSTR:
      out = Variant::bstr(fromNative(V_BSTR(&value)));
      return hr::ok;
    default:
      return readAsText(value, out);
  }
}

NativeArguments::~NativeArguments() {
  clear();
}

HResult NativeArguments::assign(std::span<const Variant> args) {
  clear();
  args_.resize(args.size());
  for (VARIANTARG& arg : args_) automation::initVariant(arg);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const HResult code = toNative(args[i], args_[args.size() - 1 - i]);
    if (failed(code)) {
      clear();
      return code;
    }
  }
  return hr::ok;
}

void NativeArguments::clear() noexcept {
  for (VARIANTARG& arg : args_) automation::clearVariant(arg);
  args_.clear();
}

}  // namespace kel::com::win32
