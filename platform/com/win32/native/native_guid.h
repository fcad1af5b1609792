#pragma once

#include <guiddef.h>

#include <algorithm>

#include "platform/com/guid.h"

namespace kel::com::win32 {

// Our ids and the system's have the same fields in the same order; only the types differ.
inline GUID toNative(const Guid& id) {
  GUID out{};
  out.Data1 = id.data1;
  out.Data2 = id.data2;
  out.Data3 = id.data3;
  std::copy(id.data4.begin(), id.data4.end(), out.Data4);
  return out;
}

inline Guid fromNative(const GUID& id) {
  Guid out;
  out.data1 = id.Data1;
  out.data2 = id.Data2;
  out.data3 = id.Data3;
  std::copy(std::begin(id.Data4), std::end(id.Data4), out.data4.begin());
  return out;
}

}  // namespace kel::com::win32
