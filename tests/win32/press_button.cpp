// Presses a button of the running program from outside, as a person's click would: waits for
// the program's window, then sends the button BM_CLICK. Used by scripts/windows-test.sh.
//
// Usage: kel_press_button.exe <window title> <button caption>
// Exit code 0 once pressed; 1 when the window, 2 when the button was not found in 10 s.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/ui/win32/window_classes.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: kel_press_button <window title> <button caption>\n", stderr);
    return 64;
  }
  HWND window = nullptr;
  HWND button = nullptr;
  for (int tries = 0; tries < 200 && !button; ++tries) {
    window = FindWindowW(kel::ui::win32::kFormClass, argv[1]);
    // Only a shown window takes clicks.
    if (window && IsWindowVisible(window))
      button = FindWindowExW(window, nullptr, L"Button", argv[2]);
    if (!button) Sleep(50);
  }
  if (!window) {
    std::fprintf(stderr, "kel_press_button: no window \"%ls\"\n", argv[1]);
    return 1;
  }
  if (!button) {
    std::fprintf(stderr, "kel_press_button: no button \"%ls\"\n", argv[2]);
    return 2;
  }
  PostMessageW(button, BM_CLICK, 0, 0);
  return 0;
}
