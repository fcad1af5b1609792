// The toolkit's settings in the registry, where a Windows program keeps a user's settings.
#include <windows.h>

#include "platform/error/error.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr const wchar_t* kSettingsKey = L"Software\\Kelmora";

// Owns the key that a registry call opens, so the early returns and throws below still close it.
// It can't be copied, since two copies would close the same handle twice.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // Lets the registry call write the handle straight into the object. It doesn't close a key
  // already held, so use it once per object.
  HKEY* out() noexcept { return &key_; }
  HKEY get() const noexcept { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

// Asks first for the type and size, then for the text. A missing value, one that is not REG_SZ and
// a failed read all come back as nothing.
std::optional<std::string> Win32Toolkit::setting(std::string_view key) const {
  RegistryKey settings;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, settings.out()) !=
      ERROR_SUCCESS) {
    return std::nullopt;  // nothing saved yet
  }
  const std::wstring name = widen(key);
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(settings.get(), name.c_str(), nullptr, &type, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  // The size is in bytes and a stored string may lack its final null, so there is room for one
  // more character: "ab" stored with its null is 6 bytes and gets 4 characters.
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(settings.get(), name.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Cuts at the first null, which drops the stored terminator and the spare character.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return narrow(value);
}

void Win32Toolkit::saveSetting(std::string_view key, std::string_view value) {
  RegistryKey settings;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      settings.out(), nullptr) != ERROR_SUCCESS) {
    throw kel::Error(
        Message("The settings could not be saved under HKEY_CURRENT_USER\\Software\\Kelmora."));
  }
  const std::wstring text = widen(value);
  if (RegSetValueExW(settings.get(), widen(key).c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
    throw kel::Error(Message(
        "The setting %1$s could not be saved under HKEY_CURRENT_USER\\Software\\Kelmora.", key));
  }
}

}  // namespace kel::ui::win32
