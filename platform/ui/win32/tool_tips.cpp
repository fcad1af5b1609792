#include "platform/ui/win32/tool_tips.h"

#include <commctrl.h>

#include <vector>

#include "platform/error/error.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

TTTOOLINFOW toolOf(HWND form, HWND child) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The child's own handle is the tool's id, so a structure built afresh here names the same tool
  // in later messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(child);
  return tool;
}

}  // namespace

ToolTips::ToolTips(HWND form, HINSTANCE instance) : form_(form), instance_(instance) {}

ToolTips::~ToolTips() {
  if (tips_) DestroyWindow(tips_);
}

void ToolTips::set(HWND child, const std::string& text) {
  const auto had = texts_.find(child);
  if (had == texts_.end() ? text.empty() : had->second == text) return;
  TTTOOLINFOW tool = toolOf(form_, child);
  if (text.empty()) {
    SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    texts_.erase(had);
    return;
  }
  std::wstring wide = widen(text);
  tool.lpszText = wide.data();
  if (!tips_) {
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_,
                            nullptr, instance_, nullptr);
    if (!tips_) throw kel::Error(Message("The window's tooltips could not be made."));
    // A tip longer than a line wraps instead of running off the screen.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  if (had == texts_.end()) {
    if (!SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
      throw kel::Error(Message("The tooltip \"%1$s\" could not be added.", text));
    }
    texts_.emplace(child, text);
  } else {
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    had->second = text;
  }
}

std::string ToolTips::text(HWND child) const {
  if (!tips_) return {};
  TTTOOLINFOW tool = toolOf(form_, child);
  std::vector<wchar_t> buffer(1024, L'\0');
  tool.lpszText = buffer.data();
  // The control says nothing about a tool it does not have: the buffer stays empty.
  SendMessageW(tips_, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
  return narrow(std::wstring(buffer.data()));
}

}  // namespace kel::ui::win32
