#include "platform/ui/win32/win32_text_list.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/ui/win32/gdi_handles.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

// What a list box draws beside an item's text, left and right of it.
constexpr int kItemMargins = 6;
constexpr UINT_PTR kClickWatch = 0x11c7;

}  // namespace

TextListPeer::TextListPeer(TextList& list, const ChildContext& context, int id)
    : ChildPeer(
          list, context, id, L"LISTBOX",
          WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | tabStop(list)),
      list_(&list) {
  changed();
  list_->setPeer(this);
  SetWindowSubclass(handle(), &TextListPeer::watch, kClickWatch, reinterpret_cast<DWORD_PTR>(this));
}

TextListPeer::~TextListPeer() {
  RemoveWindowSubclass(handle(), &TextListPeer::watch, kClickWatch);
  list_->setPeer(nullptr);
}

// The list box tells its parent of a click only as a change of the selection, which it sends as
// the button goes down on Windows and as it comes up in Wine, and not at all for the item that
// was selected already: the click is seen here, once, as the button comes up over an item.
LRESULT CALLBACK TextListPeer::watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_LBUTTONUP) {
    const auto at = static_cast<DWORD>(SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam));
    // The high word is 1 for a point below the last item.
    if (HIWORD(at) == 0) {
      auto* peer = reinterpret_cast<TextListPeer*>(self);
      peer->list_->activate(static_cast<int>(LOWORD(at)), peer->events());
    }
  }
  return result;
}

void TextListPeer::activateSelected() {
  const auto selected = SendMessageW(handle(), LB_GETCURSEL, 0, 0);
  if (selected != LB_ERR) list_->activate(static_cast<int>(selected), events());
}

void TextListPeer::changed() {
  // Its window text is what accessibility clients read as the list's name.
  show(list_->accessibleName());
  const HWND box = handle();
  const auto& lines = list_->lines();
  // Rewritten in place, line by line, so that a reader's place in the list survives an update.
  const auto selected = SendMessageW(box, LB_GETCURSEL, 0, 0);
  const auto top = SendMessageW(box, LB_GETTOPINDEX, 0, 0);
  SendMessageW(box, WM_SETREDRAW, FALSE, 0);
  auto count = static_cast<std::size_t>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  while (count > lines.size()) SendMessageW(box, LB_DELETESTRING, --count, 0);
  widths_.resize(lines.size());
  // Measured in the list's own font, only the lines that are new here.
  const ScreenDc screen;
  const Selected font(screen.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  std::wstring had;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring text = widen(lines[i]);
    if (i < count) {
      had.assign(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(had.data()));
      if (had == text) continue;
      SendMessageW(box, LB_DELETESTRING, i, 0);
      SendMessageW(box, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
    } else {
      SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    widths_[i] = size.cx;
  }
  // A list box scrolls sideways only as far as it is told: as far as the longest line, so that a
  // long fault or call can be read to its end instead of being cut off at the list's edge. The
  // scroll bar shows only while a line is wider than the list.
  const int widest = widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());
  SendMessageW(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + kItemMargins), 0);
  if (selected != LB_ERR && static_cast<std::size_t>(selected) < lines.size())
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  SendMessageW(box, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
  SendMessageW(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, nullptr, TRUE);
}

}  // namespace kel::ui::win32
