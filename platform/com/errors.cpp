#include "platform/com/errors.h"

#include <utility>

namespace kel::com {

namespace {

Message exceptionText(const ExcepInfo& info) {
  if (!info.description.empty()) return Message::verbatim(info.description);
  return systemMessage(info.code != 0 ? info.code : hr::exception);
}

}  // namespace

// The base class is initialised first, so the text is read from info before info is moved into the
// member.
ExceptionError::ExceptionError(ExcepInfo info)
    : SystemError(hr::exception, exceptionText(info)), info_(std::move(info)) {}

ServerNotLoaded::ServerNotLoaded(HResult code, const Clsid& clsid, std::string file,
                                 std::string reason)
    : SystemError(code, Message("The class %1$s could not be loaded from \"%2$s\": %3$s",
                                clsid.toString(), file, reason)),
      clsid_(clsid),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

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
