// Drives the running program from outside through a list of steps, as a person would, and
// checks what its window shows. Used by scripts/windows-test.sh.
//
// Usage: kel_drive_program.exe <window title> <step>...
//   click:<caption>         presses the button; returns once its handler has run
//   button:<caption>        a button of the window reads <caption> (the link check's answer)
//   wait:<ms>               lets the program run on
//   label:<x>,<y>=<text>    the label at that place of the window reads <text> (waits up to 5 s)
//   noerror                 no error box of the program is open
//   open:<class>            double-clicks an output on the child window of that class (the
//                           brick's site) and waits up to 5 s for the brick's panel to be shown
//   key:ctrl+<letter>       types the shortcut into the window, as a person's keyboard does, and
//                           waits up to 5 s for another window of the program to be shown (the
//                           editor for Ctrl+E)
//   other                   the steps after it act on the topmost other window of the program
//                           that is shown (the editor, the panel)
//   rest                    moves the pointer to the screen's top left corner, off every window,
//                           so that no tooltip covers a screenshot
//   clear                   the topmost other window of the program that is shown (the panel)
//                           covers none of the window's push buttons
//   shows:<class>@<x>,<y>,<width>,<height>
//                           a visible child window of that class stands there in the window
// Exit code 0 when every step passed; otherwise 1, with the failing step on stderr.
#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <string>

#include "platform/ui/win32/window_classes.h"

namespace {

HWND window = nullptr;
DWORD process = 0;

bool fail(const wchar_t* step, const wchar_t* why) {
  std::fprintf(stderr, "kel_drive_program: %ls: %ls\n", step, why);
  return false;
}

struct Search {
  POINT at;
  HWND found;
};

BOOL CALLBACK labelAt(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t name[16];
  if (GetClassNameW(child, name, 16) == 0 || lstrcmpiW(name, L"Static") != 0) return TRUE;
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  if (r.left == search->at.x && r.top == search->at.y) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK errorBox(HWND top, LPARAM data) {
  DWORD owner = 0;
  GetWindowThreadProcessId(top, &owner);
  wchar_t name[16];
  if (owner == process && IsWindowVisible(top) && GetClassNameW(top, name, 16) > 0 &&
      lstrcmpW(name, L"#32770") == 0) {
    *reinterpret_cast<HWND*>(data) = top;
    return FALSE;
  }
  return TRUE;
}

// A shown window of the program's own, other than the one the steps act on, in any language:
// found by its class and its process, not by its title.
BOOL CALLBACK otherForm(HWND top, LPARAM data) {
  DWORD owner = 0;
  GetWindowThreadProcessId(top, &owner);
  wchar_t name[32];
  if (top != window && owner == process && IsWindowVisible(top) &&
      GetClassNameW(top, name, 32) > 0 && lstrcmpW(name, kel::ui::win32::kFormClass) == 0) {
    *reinterpret_cast<HWND*>(data) = top;
    return FALSE;
  }
  return TRUE;
}

HWND shownOtherForm() {
  HWND found = nullptr;
  for (int tries = 0; tries < 100 && !found; ++tries) {
    EnumWindows(&otherForm, reinterpret_cast<LPARAM>(&found));
    if (!found) Sleep(50);
  }
  return found;
}

std::wstring textOf(HWND of) {
  wchar_t text[256];
  const int length = GetWindowTextW(of, text, 256);
  return std::wstring(text, length > 0 ? length : 0);
}

bool step(const std::wstring& s) {
  const auto colon = s.find(L':');
  const std::wstring verb = s.substr(0, colon);
  const std::wstring arg = colon == std::wstring::npos ? L"" : s.substr(colon + 1);
  if (verb == L"click") {
    const HWND button = FindWindowExW(window, nullptr, L"Button", arg.c_str());
    if (!button) return fail(s.c_str(), L"no such button");
    // Sent, not posted: it returns once the handler behind the button has run.
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
  }
  if (verb == L"button") {
    if (FindWindowExW(window, nullptr, L"Button", arg.c_str())) return true;
    return fail(s.c_str(), L"no button reads so");
  }
  if (verb == L"wait") {
    Sleep(static_cast<DWORD>(std::wcstoul(arg.c_str(), nullptr, 10)));
    return true;
  }
  if (verb == L"label") {
    Search search{{0, 0}, nullptr};
    const auto comma = arg.find(L',');
    const auto equals = arg.find(L'=');
    if (comma == std::wstring::npos || equals == std::wstring::npos) {
      return fail(s.c_str(), L"write label:<x>,<y>=<text>");
    }
    search.at.x = std::wcstol(arg.substr(0, comma).c_str(), nullptr, 10);
    search.at.y = std::wcstol(arg.substr(comma + 1, equals - comma - 1).c_str(), nullptr, 10);
    const std::wstring want = arg.substr(equals + 1);
    EnumChildWindows(window, &labelAt, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return fail(s.c_str(), L"no label there");
    for (int tries = 0; tries < 100 && textOf(search.found) != want; ++tries) Sleep(50);
    if (textOf(search.found) == want) return true;
    std::fprintf(stderr, "kel_drive_program: the label reads \"%ls\"\n",
                 textOf(search.found).c_str());
    return fail(s.c_str(), L"the label reads otherwise");
  }
  if (verb == L"open") {
    const HWND site = FindWindowExW(window, nullptr, arg.c_str(), nullptr);
    if (!site) return fail(s.c_str(), L"no such window");
    // On output B: the outputs do nothing on a click, so a double-click there opens the panel.
    PostMessageW(site, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(36, 28));
    PostMessageW(site, WM_LBUTTONUP, 0, MAKELPARAM(36, 28));
    if (shownOtherForm()) return true;
    return fail(s.c_str(), L"no panel was shown");
  }
  if (verb == L"key") {
    if (arg.size() != 6 || arg.compare(0, 5, L"ctrl+") != 0) {
      return fail(s.c_str(), L"write key:ctrl+<letter>");
    }
    // Typed, not sent as messages: the program reads Ctrl's state as the keyboard leaves it.
    SetForegroundWindow(window);
    const WORD letter = static_cast<WORD>(towupper(arg[5]));
    INPUT keys[4] = {};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = letter;
    keys[2].ki.wVk = letter;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    if (SendInput(4, keys, sizeof(INPUT)) != 4) return fail(s.c_str(), L"the keys were not typed");
    if (shownOtherForm()) return true;
    return fail(s.c_str(), L"no other window was shown");
  }
  if (verb == L"rest") {
    if (SetCursorPos(0, 0)) return true;
    return fail(s.c_str(), L"the pointer could not be moved");
  }
  if (verb == L"other") {
    const HWND other = shownOtherForm();
    if (!other) return fail(s.c_str(), L"no other window of the program is shown");
    window = other;
    return true;
  }
  if (verb == L"clear") {
    const HWND other = shownOtherForm();
    if (!other) return fail(s.c_str(), L"no other window of the program is shown");
    RECT frame{};
    GetWindowRect(other, &frame);
    int buttons = 0;
    for (HWND button = FindWindowExW(window, nullptr, L"Button", nullptr); button;
         button = FindWindowExW(window, button, L"Button", nullptr)) {
      if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) > BS_DEFPUSHBUTTON) continue;
      RECT r{};
      RECT both{};
      GetWindowRect(button, &r);
      if (IntersectRect(&both, &r, &frame)) {
        wchar_t caption[64]{};
        GetWindowTextW(button, caption, 64);
        std::fprintf(stderr, "kel_drive_program: %ls: \"%ls\" at %ld..%ld under %ld..%ld\n",
                     s.c_str(), caption, r.left, r.right, frame.left, frame.right);
        return false;
      }
      ++buttons;
    }
    return buttons > 0 || fail(s.c_str(), L"the window has no push buttons");
  }
  if (verb == L"shows") {
    const auto at = arg.find(L'@');
    if (at == std::wstring::npos) return fail(s.c_str(), L"write shows:<class>@<x>,<y>,<w>,<h>");
    const std::wstring type = arg.substr(0, at);
    long r[4] = {};
    const wchar_t* p = arg.c_str() + at + 1;
    for (long& value : r) {
      wchar_t* end = nullptr;
      value = std::wcstol(p, &end, 10);
      p = *end == L',' ? end + 1 : end;
    }
    for (HWND child = FindWindowExW(window, nullptr, type.c_str(), nullptr); child;
         child = FindWindowExW(window, child, type.c_str(), nullptr)) {
      RECT place{};
      GetWindowRect(child, &place);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
      if (IsWindowVisible(child) && place.left == r[0] && place.top == r[1] &&
          place.right - place.left == r[2] && place.bottom - place.top == r[3]) {
        return true;
      }
    }
    return fail(s.c_str(), L"no such window there");
  }
  if (verb == L"noerror") {
    HWND box = nullptr;
    EnumWindows(&errorBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return true;
    const HWND text = FindWindowExW(box, nullptr, L"Static", nullptr);
    std::fprintf(stderr, "kel_drive_program: error box: %ls\n",
                 textOf(text ? FindWindowExW(box, text, L"Static", nullptr) : box).c_str());
    return fail(s.c_str(), L"an error box is open");
  }
  return fail(s.c_str(), L"unknown step");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: kel_drive_program <window title> <step>...\n", stderr);
    return 64;
  }
  for (int tries = 0; tries < 200; ++tries) {
    window = FindWindowW(kel::ui::win32::kFormClass, argv[1]);
    if (window && IsWindowVisible(window)) break;
    window = nullptr;
    Sleep(50);
  }
  if (!window) return fail(argv[1], L"no such window shown") ? 0 : 1;
  GetWindowThreadProcessId(window, &process);
  for (int i = 2; i < argc; ++i) {
    if (!step(argv[i])) return 1;
  }
  return 0;
}
