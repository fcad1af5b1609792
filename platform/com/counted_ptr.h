#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace kel::com {

// One counted reference to an interface, whoever's interfaces they are: `Counting` says how a
// reference is taken and given back and how another interface is asked for (ours by ComPtr, the
// system's by NativePtr). Move-only: a second reference is taken explicitly with share(), so
// every extra reference in the code is visible.
//
// Counting provides, for any interface type T: addRef(T&) and release(T&); the type Id of an
// interface id and the type Result of a call; query(T&, const Id&, void**), which asks for
// another interface; and noObject, what asking an empty pointer gives.
template <class T, class Counting>
class CountedPtr {
 public:
  CountedPtr() = default;
  CountedPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  ~CountedPtr() { reset(); }

  CountedPtr(const CountedPtr&) = delete;
  CountedPtr& operator=(const CountedPtr&) = delete;
  CountedPtr(CountedPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  CountedPtr& operator=(CountedPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  // From a pointer to an interface that derives from T: the reference moves over.
  template <std::derived_from<T> U>
  CountedPtr(CountedPtr<U, Counting>&& other) noexcept  // NOLINT(google-explicit-constructor)
      : p_(other.detach()) {}

  // NOTE: takes over a reference the caller already owns (a factory's or a query's).
  static CountedPtr adopt(T* p) noexcept {
    CountedPtr out;
    out.p_ = p;
    return out;
  }
  // Takes a new reference of its own to `p`, which may be null.
  static CountedPtr retain(T* p) noexcept {
    if (p) Counting::addRef(*p);
    return adopt(p);
  }

  CountedPtr share() const noexcept { return retain(p_); }

  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) Counting::release(*p);
  }
  // Gives the reference away (to an out-parameter, say) without releasing it.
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

  // Asks the object for interface `id`, which the caller promises is a U; an empty pointer and
  // the code when it is not offered.
  template <class U>
  typename Counting::Result query(const typename Counting::Id& id,
                                  CountedPtr<U, Counting>& out) const noexcept {
    if (!p_) return Counting::noObject;
    return Counting::query(*p_, id, out.putVoid());
  }
  // The same for an interface that carries its id as U::iid.
  template <class U>
  typename Counting::Result query(CountedPtr<U, Counting>& out) const noexcept {
    return query(U::iid, out);
  }

 private:
  T* p_ = nullptr;
};

}  // namespace kel::com
