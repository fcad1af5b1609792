#include "platform/ui/win32/win32_panel_components.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "platform/ui/win32/gdi_handles.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

view::Point mousePoint(LPARAM lParam) {
  // Signed: a captured mouse may be left of or above the canvas.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
// What a list box draws beside an item's text, left and right of it.
constexpr int kItemMargins = 6;

DWORD tabStop(const Component& component) {
  return component.tabOrder() >= 0 ? WS_TABSTOP : 0;
}

std::optional<CanvasKey> canvasKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      return CanvasKey::left;
    case VK_RIGHT:
      return CanvasKey::right;
    case VK_UP:
      return CanvasKey::up;
    case VK_DOWN:
      return CanvasKey::down;
    case VK_HOME:
      return CanvasKey::home;
    case VK_END:
      return CanvasKey::end;
    case VK_PRIOR:
      return CanvasKey::pageUp;
    case VK_NEXT:
      return CanvasKey::pageDown;
    case VK_ADD:
    case VK_OEM_PLUS:
      return CanvasKey::plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      return CanvasKey::minus;
    case '0':
    case VK_NUMPAD0:
      return CanvasKey::zero;
    default:
      return std::nullopt;
  }
}

constexpr UINT_PTR kHoldWatch = 1;

}  // namespace

SliderPeer::SliderPeer(Slider& slider, const ChildContext& context, int id)
    : ChildPeer(slider, context, id, TRACKBAR_CLASSW,
                TBS_HORZ | TBS_BOTH | TBS_NOTICKS | tabStop(slider)),
      slider_(&slider) {
  changed();
  slider_->setPeer(this);
}

SliderPeer::~SliderPeer() {
  slider_->setPeer(nullptr);
}

// Setting the track bar's range and place sends no notification, so the program's own values
// never come back as a person's move.
void SliderPeer::changed() {
  show(slider_->name());
  const HWND bar = handle();
  SendMessageW(bar, TBM_SETRANGEMIN, FALSE, slider_->minimum());
  SendMessageW(bar, TBM_SETRANGEMAX, FALSE, slider_->maximum());
  SendMessageW(bar, TBM_SETLINESIZE, 0, 1);
  SendMessageW(bar, TBM_SETPAGESIZE, 0,
               std::max(1, (slider_->maximum() - slider_->minimum()) / 10));
  SendMessageW(bar, TBM_SETPOS, TRUE, slider_->value());
}

void SliderPeer::scrolled() {
  const int at = static_cast<int>(SendMessageW(handle(), TBM_GETPOS, 0, 0));
  // The track bar tells of a key or a drag more than once (a move, then its end).
  if (at != slider_->value()) slider_->moved(at, events());
}

TogglePeer::TogglePeer(Toggle& toggle, const ChildContext& context, int id)
    : ChildPeer(toggle, context, id, L"BUTTON", BS_AUTOCHECKBOX | tabStop(toggle)),
      toggle_(&toggle) {
  changed();
  toggle_->setPeer(this);
}

TogglePeer::~TogglePeer() {
  toggle_->setPeer(nullptr);
}

void TogglePeer::changed() {
  show(toggle_->caption());
  SendMessageW(handle(), BM_SETCHECK, toggle_->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TogglePeer::command(WORD code) {
  if (code != BN_CLICKED) return;
  const bool checked = SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (checked != toggle_->checked()) toggle_->toggled(checked, events());
}

HoldButtonPeer::HoldButtonPeer(HoldButton& button, const ChildContext& context, int id)
    : ChildPeer(button, context, id, L"BUTTON", BS_PUSHBUTTON | tabStop(button)), button_(&button) {
  SetWindowSubclass(handle(), &HoldButtonPeer::watch, kHoldWatch,
                    reinterpret_cast<DWORD_PTR>(this));
  changed();
  button_->setPeer(this);
}

HoldButtonPeer::~HoldButtonPeer() {
  RemoveWindowSubclass(handle(), &HoldButtonPeer::watch, kHoldWatch);
  button_->setPeer(nullptr);
}

void HoldButtonPeer::changed() {
  show(button_->caption());
}

LRESULT CALLBACK HoldButtonPeer::watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // Pushed by the mouse or Space, released when either lets go (or the focus leaves); a
  // disabled button is never pushed.
  if (message == BM_SETSTATE) {
    auto* peer = reinterpret_cast<HoldButtonPeer*>(self);
    peer->button_->pressed(wParam != FALSE, peer->events());
  }
  return result;
}

TextListPeer::TextListPeer(TextList& list, const ChildContext& context, int id)
    : ChildPeer(
          list, context, id, L"LISTBOX",
          WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | tabStop(list)),
      list_(&list) {
  changed();
  list_->setPeer(this);
}

TextListPeer::~TextListPeer() {
  list_->setPeer(nullptr);
}

void TextListPeer::command(WORD code) {
  // A click picks an item; the arrows only move through the list (Enter picks, see the form).
  const bool clicked = code == LBN_SELCHANGE && (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  if (clicked || code == LBN_DBLCLK) activateSelected();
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

CanvasPeer::CanvasPeer(Canvas& canvas, const ChildContext& context, int id)
    : ChildPeer(canvas, context, id, kCanvasClass, tabStop(canvas)),
      canvas_(&canvas),
      fonts_(&context.fonts) {
  // Only now is this a whole target; until here its window went to the system's default.
  WindowClasses::attach(handle(), *this);
  changed();
  canvas_->setPeer(this);
}

CanvasPeer::~CanvasPeer() {
  canvas_->setPeer(nullptr);
  WindowClasses::detach(handle());
}

void CanvasPeer::changed() {
  const std::wstring text = widen(canvas_->accessibleText());
  std::wstring had(static_cast<std::size_t>(GetWindowTextLengthW(handle())), L'\0');
  if (!had.empty()) GetWindowTextW(handle(), had.data(), static_cast<int>(had.size()) + 1);
  // show() would also set the text; a canvas repaints often and its text rarely changes.
  const view::Rect r = canvas_->bounds();
  SetWindowPos(handle(), nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(handle(), canvas_->enabled() ? TRUE : FALSE);
  showToolTip();
  if (had != text) SetWindowTextW(handle(), text.c_str());
  InvalidateRect(handle(), nullptr, FALSE);
}

void CanvasPeer::paintInto(HDC dc) {
  const view::Rect r = canvas_->bounds();
  const MemoryCanvas canvas(dc, r.width, r.height);
  const RECT all{0, 0, r.width, r.height};
  FillRect(canvas.get(), &all, GetSysColorBrush(COLOR_WINDOW));
  GdiPainter painter(canvas.get(), *fonts_, canvas_->font());
  events().serve([this, &painter] { canvas_->paint(painter); });
  if (GetFocus() == handle()) {
    RECT inner{1, 1, r.width - 1, r.height - 1};
    DrawFocusRect(canvas.get(), &inner);
  }
  BitBlt(dc, 0, 0, r.width, r.height, canvas.get(), 0, 0, SRCCOPY);
}

LRESULT CanvasPeer::handleMessage(HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) noexcept {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      paintInto(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintInto(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);  // the focus rectangle comes or goes
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);  // the drag and the release come here wherever the mouse goes
      canvas_->mouse(CanvasMouse::press, mousePoint(lParam), events());
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) canvas_->mouse(CanvasMouse::drag, mousePoint(lParam), events());
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      canvas_->mouse(CanvasMouse::release, mousePoint(lParam), events());
      return 0;
    case WM_MOUSEWHEEL: {
      if (!canvas_->takesWheel()) break;
      // A wheel turns in notches of WHEEL_DELTA; a finer one sends less at a time.
      wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ -= notches * WHEEL_DELTA;
      if (notches != 0) {
        canvas_->wheel(notches, (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0, events());
      }
      return 0;
    }
    case WM_GETDLGCODE:
      // The arrows would move the focus on in a dialog; a canvas that takes keys keeps them.
      return canvas_->takesKeys() ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN:
      if (const auto key = canvasKey(wParam); key && canvas_->takesKeys()) {
        canvas_->key(*key, events());
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
