#pragma once

#include <cstddef>
#include <utility>

#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace kel::com {

// One counted reference to an interface. Move-only: a second reference is taken explicitly
// with share(), so every addRef in the code is visible.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  ~ComPtr() { reset(); }

  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  // NOTE: takes over a reference the caller already owns (a factory's or queryInterface's).
  static ComPtr adopt(T* p) noexcept {
    ComPtr out;
    out.p_ = p;
    return out;
  }
  // Takes a new reference of its own.
  static ComPtr retain(T* p) noexcept {
    if (p) p->addRef();
    return adopt(p);
  }

  ComPtr share() const noexcept { return retain(p_); }

  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->release();
  }
  // Gives the reference away without releasing it.
  [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }

  // For an out-parameter: releases what is held first.
  T** put() noexcept {
    reset();
    return &p_;
  }
  void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // Asks the object for interface U; an empty pointer and the code when it is not offered.
  template <class U>
  HResult query(ComPtr<U>& out) const noexcept {
    if (!p_) return hr::pointer;
    return p_->queryInterface(U::iid, out.putVoid());
  }

 private:
  T* p_ = nullptr;
};

}  // namespace kel::com
