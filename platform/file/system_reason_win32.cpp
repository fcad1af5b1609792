#include <cstring>
#include <string>

#include "platform/file/system_reason.h"
#include "platform/text/translate.h"
#include "platform/win32/system_text.h"

namespace kel::file {

std::string systemReason(int code) {
  std::string text = systemText(static_cast<unsigned long>(code));
  // The table ends its texts as sentences; the caller's sentence goes on around this one.
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  if (text.empty()) return text::format(text::tr("system error %1$s"), code);
  return text;
}

std::string errnoReason(int value) {
  return std::strerror(value);
}

}  // namespace kel::file
