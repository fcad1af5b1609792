#pragma once

#include <windows.h>

#include <map>
#include <string>

// The one tooltip control of a form's window: what each child window says when the mouse rests
// on it. The control watches the children itself (it subclasses them), so no message of the
// form has to be passed on to it. It is made with the first tooltip: a window without any (the
// main window has none) makes no control, a popup window of its own and a costly part of a start.
namespace kel::ui::win32 {

class ToolTips {
 public:
  ToolTips(HWND form, HINSTANCE instance);
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // From now on `child` says `text`; an empty text takes its tooltip away. Telling it the text
  // it has already costs no message, as a canvas tells it on every repaint.
  void set(HWND child, const std::string& text);
  // What the control itself holds for `child` (empty: none), read back from it.
  std::string text(HWND child) const;
  // The control; null until the first tooltip.
  HWND handle() const noexcept { return tips_; }

 private:
  HWND form_;
  HINSTANCE instance_;
  HWND tips_ = nullptr;
  std::map<HWND, std::string> texts_;
};

}  // namespace kel::ui::win32
