#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/view/geometry.h"

namespace kel::ui::win32 {

// One standard error box, the system's MessageBox: where it goes and what it tells its caller.
struct ErrorBoxRequest {
  std::wstring title;
  std::wstring text;
  int slot = 0;           // its place in the cascade beside `beside` (see placeErrorBox)
  HWND beside = nullptr;  // the window it belongs to and its owner; none leaves the box where
                          // the system puts it
  std::optional<view::Rect> keepClear;  // what it stays clear of, on the screen (see placeErrorBox)
  std::function<void(HWND)> opened;     // the box is made and in its place, its loop about to run
  std::function<void()> closed;         // its OK hid it, or it went; told once
};

// Shows the box and returns once it is closed, running its own message loop meanwhile, so that
// the windows of the thread go on working. The box disables nothing: it is made without an
// owner, which MessageBox would disable, and `beside` becomes its owner once it exists.
void runErrorBox(const ErrorBoxRequest& request);

// Puts `text` into the open box `box`, which grows when the text needs more lines.
void setErrorBoxText(HWND box, const std::wstring& text);

// Moves `box` to cascade place `slot` beside `beside` on its screen (see placeErrorBox).
void placeErrorBoxWindow(HWND box, int slot, HWND beside,
                         const std::optional<view::Rect>& keepClear = std::nullopt);

}  // namespace kel::ui::win32
