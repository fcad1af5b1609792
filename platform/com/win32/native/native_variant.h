#pragma once

#include <oaidl.h>

#include <span>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/result.h"
#include "platform/com/variant.h"
#include "platform/win32/automation.h"

// Our variants and strings as the system's VARIANT and BSTR, for calls through a system
// IDispatch. Every system string made here is made with SysAllocStringLen and goes with
// SysFreeString or VariantClear; none outlives the call it was made for.
namespace kel::com::win32 {

// A copy of a system string; a null BSTR is the empty string, as the system treats it.
Bstr fromNative(BSTR text);
// A copy of `text` with its length, embedded NULs included. Null when memory runs out.
BSTR toNativeBstr(const Bstr& text) noexcept;

// Fills `out` (which must hold nothing that needs freeing) with `value`. The caller owns what
// it then holds and clears it with VariantClear.
HResult toNative(const Variant& value, VARIANT& out) noexcept;
// Reads a system variant. A type we do not speak is read as its text by the system's coercion
// (so a double 1.5 reads "1.5"); one without a text gives hr::badVarType.
HResult fromNative(const VARIANT& value, Variant& out);

// The arguments of one call as IDispatch::Invoke takes them: the last one first. They are
// cleared when this goes, on every path.
class NativeArguments {
 public:
  NativeArguments() = default;
  ~NativeArguments();
  NativeArguments(const NativeArguments&) = delete;
  NativeArguments& operator=(const NativeArguments&) = delete;

  // `args` in declared order. A value that cannot be made fails with its code, leaving nothing
  // to free.
  HResult assign(std::span<const Variant> args);

  VARIANTARG* data() noexcept { return args_.empty() ? nullptr : args_.data(); }
  UINT count() const noexcept { return static_cast<UINT>(args_.size()); }

 private:
  void clear() noexcept;
  std::vector<VARIANTARG> args_;
};

// A result variant that is cleared when it goes, whatever the callee put in it.
class NativeResult {
 public:
  NativeResult() noexcept { automation::initVariant(value_); }
  ~NativeResult() { automation::clearVariant(value_); }
  NativeResult(const NativeResult&) = delete;
  NativeResult& operator=(const NativeResult&) = delete;

  VARIANT* get() noexcept { return &value_; }
  const VARIANT& value() const noexcept { return value_; }

 private:
  VARIANT value_;
};

}  // namespace kel::com::win32
