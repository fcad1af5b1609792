/*
 * Asks Windows for the message of a code, copies it out of the buffer the system allocated, trims
 * its end and converts it to UTF-8.
 */
#include "platform/win32/system_text.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace kel {

std::string systemText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A failed lookup leaves `text` null and ends as an empty string.
  std::wstring wide(text ? text : L"", text ? length : 0);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return narrow(wide);
}

}  // namespace kel
