#pragma once

#include <windows.h>

namespace kel::test {

// No panel place kept in HKCU\Software\Kelmora while it lives, nor after: a test opens the panel
// where a new user's opens, and leaves no place (a zoomed panel's over the main window's buttons,
// a least size) for the next test, or for the program's own runs later in the same prefix.
struct ForgottenPanelPlace {
  ForgottenPanelPlace() { forget(); }
  ~ForgottenPanelPlace() { forget(); }
  ForgottenPanelPlace(const ForgottenPanelPlace&) = delete;
  ForgottenPanelPlace& operator=(const ForgottenPanelPlace&) = delete;
  static void forget() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kelmora", L"Panel/Place");
  }
};

}  // namespace kel::test
