#pragma once

#include <ole2.h>

#include "platform/com/errors.h"

namespace kel::com::win32 {

// OLE for the calling thread, a single-threaded apartment, for as long as this object lives.
// Every control made in it must be gone before it goes.
class OleSession {
 public:
  OleSession() {
    const HRESULT code = OleInitialize(nullptr);
    if (FAILED(code)) throw SystemError(code);
  }
  ~OleSession() { OleUninitialize(); }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
};

}  // namespace kel::com::win32
