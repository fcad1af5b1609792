#pragma once

#include <unknwn.h>

#include "platform/com/counted_ptr.h"

namespace kel::com::win32 {

// How the system's interfaces count their references and answer for others: their own AddRef,
// Release and QueryInterface, which are not ours.
struct SystemCounting {
  using Id = IID;
  using Result = HRESULT;
  static constexpr HRESULT noObject = E_POINTER;

  template <class T>
  static void addRef(T& object) noexcept {
    object.AddRef();
  }
  template <class T>
  static void release(T& object) noexcept {
    object.Release();
  }
  template <class T>
  static HRESULT query(T& object, REFIID id, void** out) noexcept {
    return object.QueryInterface(id, out);
  }
};

// One counted reference to a system COM interface: the counterpart of ComPtr. A system interface
// carries no id of its own, so query names the one it asks for.
template <class T>
using NativePtr = CountedPtr<T, SystemCounting>;

}  // namespace kel::com::win32
