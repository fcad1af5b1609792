#pragma once

#include <unknwn.h>

#include <cstddef>
#include <utility>

namespace kel::com::win32 {

// One counted reference to a system COM interface: the counterpart of ComPtr for the system's
// own interfaces, whose AddRef and Release are not ours. Move-only, so every extra reference is
// taken visibly with share().
template <class T>
class NativePtr {
 public:
  NativePtr() = default;
  NativePtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  ~NativePtr() { reset(); }

  NativePtr(const NativePtr&) = delete;
  NativePtr& operator=(const NativePtr&) = delete;
  NativePtr(NativePtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  NativePtr& operator=(NativePtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  // NOTE: takes over a reference the caller already owns (a new object's first one).
  static NativePtr adopt(T* p) noexcept {
    NativePtr out;
    out.p_ = p;
    return out;
  }
  // Takes a new reference of its own to `p`, which may be null.
  static NativePtr retain(T* p) noexcept {
    NativePtr out;
    if (p) p->AddRef();
    out.p_ = p;
    return out;
  }

  NativePtr share() const noexcept {
    if (p_) p_->AddRef();
    NativePtr out;
    out.p_ = p_;
    return out;
  }

  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }

  // Gives the reference away, to an out-parameter of ours, say, without releasing it.
  [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }

  // For an out-parameter of the system: releases what is held first.
  T** put() noexcept {
    reset();
    return &p_;
  }
  void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // Asks for interface `iid`, which the caller promises is a U.
  template <class U>
  HRESULT query(REFIID iid, NativePtr<U>& out) const noexcept {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(iid, out.putVoid());
  }

 private:
  T* p_ = nullptr;
};

}  // namespace kel::com::win32
