/*
 * Builds the exceptions that failed calls turn into, and their message texts. A failure code
 * arrives with or without the control's own details, and these decide which exception type is
 * thrown.
 */
#include "platform/com/errors.h"

#include <utility>

namespace kel::com {

namespace {

// The control's own words win; without them the text comes from its code, and from hr::exception
// when that code is 0.
std::string exceptionText(const ExcepInfo& info) {
  if (!info.description.empty()) return info.description;
  return systemMessage(info.code != 0 ? info.code : hr::exception);
}

std::string notLoadedText(std::string_view what, const Clsid& clsid, const std::string& file,
                          const std::string& reason) {
  return "The " + std::string(what) + " " + clsid.toString() + " could not be loaded from \"" +
         file + "\": " + reason;
}

}  // namespace

// The base class is initialised first, so the text is read from info before info is moved into the
// member.
ExceptionError::ExceptionError(ExcepInfo info)
    : SystemError(hr::exception, exceptionText(info)), info_(std::move(info)) {}

ServerNotLoaded::ServerNotLoaded(HResult code, const Clsid& clsid, std::string file,
                                 std::string reason)
    : SystemError(code, notLoadedText("class", clsid, file, reason)),
      clsid_(clsid),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

std::string ServerNotLoaded::describe(std::string_view what) const {
  return notLoadedText(what, clsid_, file_, reason_);
}

// Moves the details out of the caller's excep, which should not be read afterwards.
void throwFailure(HResult code, ExcepInfo* excep) {
  if (code == hr::exception && excep) throw ExceptionError(std::move(*excep));
  throw SystemError(code);
}

void throwLastError(std::uint32_t win32Error) {
  // As the platform widens it: facility 7 (Win32) in the low 16 bits' stead, the failure bit set;
  // 0 and codes that are already failure codes pass unchanged.
  const auto code = static_cast<HResult>(win32Error);
  // The signed view makes failure codes negative. For example, 5 goes on to become 0x80070005,
  // while 0 is thrown as hr::fail, so the call never ends without a failure code.
  if (code <= 0) throw SystemError(code == 0 ? hr::fail : code);
  throw SystemError(hr::code(0x80070000u | (win32Error & 0xFFFFu)));
}

}  // namespace kel::com
