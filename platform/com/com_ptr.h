#pragma once

#include "platform/com/counted_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace kel::com {

// How our interfaces (those on Unknown) count their references and answer for others.
struct OwnCounting {
  using Id = Iid;
  using Result = HResult;
  static constexpr HResult noObject = hr::pointer;

  template <class T>
  static void addRef(T& object) noexcept {
    object.addRef();
  }
  template <class T>
  static void release(T& object) noexcept {
    object.release();
  }
  template <class T>
  static HResult query(T& object, const Iid& id, void** out) noexcept {
    return object.queryInterface(id, out);
  }
};

// One counted reference to one of our interfaces; query(out) asks by the interface's own iid.
template <class T>
using ComPtr = CountedPtr<T, OwnCounting>;

}  // namespace kel::com
