/*
 * Looks up which file the registry names as a class's in-process server, and compares such paths.
 * serverEntry does the reading and keeps an absent entry apart from an unreadable one;
 * registeredServer drops that difference and gives an empty name for both.
 */
#include "platform/com/win32/native/registered_server.h"

#include <windows.h>

namespace kel::com::win32 {

namespace {

std::wstring unquoted(const std::wstring& value) {
  const auto first = value.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  const auto last = value.find_last_not_of(L" \t");
  std::wstring file = value.substr(first, last - first + 1);
  // The size check keeps a lone quote from counting as both ends; a quoted C:\a b.dll loses just
  // its outer pair.
  if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"') {
    file = file.substr(1, file.size() - 2);
  }
  return file;
}

}  // namespace

std::wstring classKey(const Clsid& clsid) {
  const std::string text = clsid.toString();
  return L"CLSID\\" + std::wstring(text.begin(), text.end());
}

ServerEntry serverEntry(const Clsid& clsid) {
  const std::wstring key = classKey(clsid) + L"\\InprocServer32";
  // A REG_EXPAND_SZ value passes too: RegGetValue hands it over expanded, as a REG_SZ.
  constexpr DWORD kPath = RRF_RT_REG_SZ;
  DWORD size = 0;
  // With no buffer, this call only reports the size in bytes.
  LONG code = RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, kPath, nullptr, nullptr, &size);
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
  if (code != ERROR_SUCCESS) return {ServerEntry::State::unreadable, {}};
  // One spare character: 20 bytes give 11 characters, so 22 bytes are offered below. A value that
  // has outgrown this by the second call ends as unreadable.
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  code = RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, kPath, nullptr, value.data(), &size);
  if (code != ERROR_SUCCESS) return {ServerEntry::State::unreadable, {}};
  // Cuts the spare room and the closing NUL, which would otherwise count as part of the name.
  value.resize(wcsnlen(value.c_str(), value.size()));
  std::wstring file = unquoted(value);
  if (file.empty()) return {};
  return {ServerEntry::State::file, std::move(file)};
}

std::wstring registeredServer(const Clsid& clsid) {
  return serverEntry(clsid).file;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace kel::com::win32
