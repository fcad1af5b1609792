#pragma once

#include <windows.h>

namespace kel::ui::win32 {

// Answers WM_GETOBJECT for the client object of `window`, as the system's accessibility (MSAA)
// asks for it: the system's own object for the window (its name is the window's text, its role,
// place and state the system's), with a default action `actionName` added. Doing that action
// posts `actionMessage` to the window, so that it runs from the window's own loop once the
// client's call is over. Other objects of the window are the system's to answer: for them, and
// when the system's object cannot be made, it returns DefWindowProc's answer.
LRESULT answerWithDefaultAction(HWND window, WPARAM wParam, LPARAM lParam,
                                const wchar_t* actionName, UINT actionMessage);

}  // namespace kel::ui::win32
