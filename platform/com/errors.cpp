#include "platform/com/errors.h"

#include <utility>

namespace kel::com {

namespace {

std::string exceptionText(const ExcepInfo& info) {
  if (!info.description.empty()) return info.description;
  return systemMessage(info.code != 0 ? info.code : hr::exception);
}

}  // namespace

ExceptionError::ExceptionError(ExcepInfo info)
    : SystemError(hr::exception, exceptionText(info)), info_(std::move(info)) {}

void throwFailure(HResult code, ExcepInfo* excep) {
  if (code == hr::exception && excep) throw ExceptionError(std::move(*excep));
  if (code == hr::noInterface) throw InterfaceNotSupported();
  throw SystemError(code);
}

}  // namespace kel::com
