// Answers a message box or a dialog of another program from outside, as a person would: waits
// for a window with that title that has the button, prints the texts it shows, and presses the
// button. Used by scripts/windows-msi-test.sh for the installer's own boxes and pages, and by
// scripts/windows-test.sh for the program's box when it cannot make its window.
//
// Usage: kel_answer_box.exe <box title> <button caption> [--leave]
// Exit code 0 once pressed (or, with --leave, once the button is there, unpressed, so that the
// box can be looked at first); 1 when no box, 2 when no such button came in 20 s.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A message box is a dialog of the system's dialog class with its text in a static control;
// the icon, if any, is a static control too, but one without text. An installer's page shows its
// texts in static controls as well, some of them hidden until a condition shows them.
void printText(HWND box) {
  for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
       child = FindWindowExW(box, child, L"Static", nullptr)) {
    wchar_t text[1024];
    if (IsWindowVisible(child) && GetWindowTextW(child, text, 1024) > 0)
      std::printf("%ls\n", text);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool leave = argc == 4 && std::wstring(argv[3]) == L"--leave";
  if (argc != 3 && !leave) {
    std::fputs("usage: kel_answer_box <box title> <button caption> [--leave]\n", stderr);
    return 64;
  }
  HWND box = nullptr;
  HWND button = nullptr;
  for (int tries = 0; tries < 400 && !button; ++tries) {
    box = FindWindowW(nullptr, argv[1]);
    if (box && IsWindowVisible(box)) button = FindWindowExW(box, nullptr, L"Button", argv[2]);
    if (!button) Sleep(50);
  }
  if (!box) {
    std::fprintf(stderr, "kel_answer_box: no box \"%ls\"\n", argv[1]);
    return 1;
  }
  if (!button) {
    std::fprintf(stderr, "kel_answer_box: no button \"%ls\"\n", argv[2]);
    return 2;
  }
  printText(box);
  std::fflush(stdout);
  if (leave) return 0;
  PostMessageW(button, BM_CLICK, 0, 0);
  return 0;
}
