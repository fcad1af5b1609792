#include <windows.h>

#include <string>

#include "platform/file/system_reason.h"
#include "platform/win32/wide_text.h"

namespace kel::file {

std::string systemReason(int code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text ? text : L"", text ? length : 0);
  if (text) LocalFree(text);
  // The table ends its texts as sentences; the caller's sentence goes on around this one.
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' ||
                           wide.back() == L'.')) {
    wide.pop_back();
  }
  if (wide.empty()) return "system error " + std::to_string(code);
  return narrow(wide);
}

}  // namespace kel::file
