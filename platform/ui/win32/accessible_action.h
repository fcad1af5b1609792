#pragma once

#include <windows.h>

#include <string>

namespace kel::ui::win32 {

// The default action of a window that shows a control, as a screen reader offers it, in the
// user's language (MSAA gives it in words): it opens the control, as Enter does.
std::wstring openActionName();

// What a window says to screen readers where the system's words for it are not enough; empty
// parts stay the system's (the name is then the window's text or the label before it), and an
// empty action name leaves the system's default action. Doing the action posts `actionMessage`
// to the window, so that it runs from the window's own loop once the client's call is over.
struct SpokenWords {
  std::wstring name;
  std::wstring value;
  std::wstring description;
  std::wstring actionName;
  UINT actionMessage = 0;
};
// The text of `window`, which a window that shows a control keeps as what a reader hears of its
// state.
std::wstring windowText(HWND window);

// Answers WM_GETOBJECT for the client object of `window`, as the system's accessibility (MSAA)
// asks for it: the system's own object for the window (role, place and state the system's),
// saying `words`. Other objects of the window are the system's to answer: for them, and when the
// system's object cannot be made, it returns DefWindowProc's answer.
LRESULT answerWithWords(HWND window, WPARAM wParam, LPARAM lParam, SpokenWords words);

}  // namespace kel::ui::win32
