/*
 * Looks the errno value up in the C library's message table.
 */
#include "platform/file/system_reason.h"

#include <cstring>

namespace kel::file {

std::string systemReason(int code) {
  return std::strerror(code);
}

}  // namespace kel::file
