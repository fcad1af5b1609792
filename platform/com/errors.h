#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/error/error.h"

namespace kel::com {

// A failure code with the system's message for it.
class SystemError : public kel::Error {
 public:
  explicit SystemError(HResult code) : SystemError(code, systemMessage(code)) {}
  // A text from outside the program (a control's description), said as it is.
  SystemError(HResult code, const std::string& text) : kel::Error(text), code_(code) {}
  SystemError(HResult code, Message message) : kel::Error(std::move(message)), code_(code) {}
  HResult code() const noexcept { return code_; }

 private:
  HResult code_;
};

// The control reported an exception: its message is the control's description.
class ExceptionError : public SystemError {
 public:
  explicit ExceptionError(ExcepInfo info);
  const std::string& description() const noexcept { return info_.description; }
  const std::string& source() const noexcept { return info_.source; }
  const std::string& helpFile() const noexcept { return info_.helpFile; }
  std::uint32_t helpContext() const noexcept { return info_.helpContext; }
  // The control's own code, or hr::exception when it gave none.
  HResult controlCode() const noexcept { return info_.code != 0 ? info_.code : hr::exception; }

 private:
  ExcepInfo info_;
};

// The brick control does not offer the dispatch interface its operations go through. Only that
// query raises it; any other call failing with the same code is a plain SystemError.
class InterfaceNotSupported : public SystemError {
 public:
  // Always in these words, whatever the system calls the code.
  InterfaceNotSupported() : SystemError(hr::noInterface, ownMessage(hr::noInterface)) {}
};

// The system has a server registered for the class, but it could not be loaded: the file the
// registration names is missing, is no DLL, or serves no such class. `code` is the failure the
// system gave; `reason` says it in words, as precisely as the system can tell.
class ServerNotLoaded : public SystemError {
 public:
  ServerNotLoaded(HResult code, const Clsid& clsid, std::string file, std::string reason);
  const Clsid& clsid() const noexcept { return clsid_; }
  const std::string& file() const noexcept { return file_; }  // "" when it names none
  // Why, in words, as the system says it or the program in the user's language.
  const std::string& reason() const noexcept { return reason_; }

 private:
  Clsid clsid_;
  std::string file_;
  std::string reason_;
};

// The one place a failed call becomes an exception: hr::exception with its information gives an
// ExceptionError, any other code (hr::noInterface too) a SystemError with the system's text.
[[noreturn]] void throwFailure(HResult code, ExcepInfo* excep = nullptr);

// The same for a system call that failed with a Win32 error code (GetLastError's): the code as
// the failure code the platform makes of it.
[[noreturn]] void throwLastError(std::uint32_t win32Error);

inline void check(HResult code, ExcepInfo* excep = nullptr) {
  if (failed(code)) throwFailure(code, excep);
}

}  // namespace kel::com
