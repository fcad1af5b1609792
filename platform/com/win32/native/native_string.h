#pragma once

#include <oleauto.h>

#include <string_view>
#include <utility>

#include "platform/win32/automation.h"

namespace kel::com::win32 {

// One system string (BSTR), owned: freed when this goes, whatever was last written into it. A
// string passed by reference may be freed and replaced by the callee; address() lends it so.
class NativeString {
 public:
  NativeString() = default;
  // A copy of `text`, embedded NULs included; the null string (which the system reads as "")
  // when memory runs out.
  explicit NativeString(std::wstring_view text) noexcept
      : text_(automation::allocString(text.data(), static_cast<UINT>(text.size()))) {}
  ~NativeString() { automation::freeString(text_); }
  NativeString(const NativeString&) = delete;
  NativeString& operator=(const NativeString&) = delete;
  NativeString(NativeString&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  NativeString& operator=(NativeString&& other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }

  BSTR get() const noexcept { return text_; }
  // For a string by reference: the callee may free what is there and leave another.
  BSTR* address() noexcept { return &text_; }
  // For an out-parameter: frees what is held first.
  BSTR* put() noexcept {
    automation::freeString(std::exchange(text_, nullptr));
    return &text_;
  }

 private:
  BSTR text_ = nullptr;
};

}  // namespace kel::com::win32
