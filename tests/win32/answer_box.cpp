// Answers a message box of the running program from outside, as a person would: waits for the
// box, prints what it says and presses its OK. Used by scripts/windows-test.sh for the boxes
// that come before the program has a window.
//
// Usage: kel_answer_box.exe <box title>
// Prints the box's text as UTF-8 on one line. Exit code 0 once answered; 1 when no box with
// that title was shown in 20 s.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK boxTitled(HWND top, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t name[16];
  wchar_t title[256];
  if (IsWindowVisible(top) && GetClassNameW(top, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0 &&
      GetWindowTextW(top, title, 256) > 0 && lstrcmpW(title, search->title) == 0) {
    search->found = top;
    return FALSE;
  }
  return TRUE;
}

// The text is the one static that is no icon.
std::wstring boxText(HWND box) {
  for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
       child = FindWindowExW(box, child, L"Static", nullptr)) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    wchar_t text[2048];
    const int length = GetWindowTextW(child, text, 2048);
    return std::wstring(text, static_cast<std::size_t>(length));
  }
  return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: kel_answer_box <box title>\n", stderr);
    return 64;
  }
  Search search{argv[1], nullptr};
  for (int tries = 0; tries < 400 && !search.found; ++tries) {
    EnumWindows(&boxTitled, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(50);
  }
  if (!search.found) {
    std::fprintf(stderr, "kel_answer_box: no box \"%ls\"\n", argv[1]);
    return 1;
  }
  const std::wstring text = boxText(search.found);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
  PostMessageW(search.found, WM_COMMAND, IDOK, 0);
  return 0;
}
