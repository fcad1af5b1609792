#include "platform/ui/win32/win32_canvas.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ui/win32/gdi_handles.h"
#include "platform/ui/win32/gdi_painter.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

view::Point mousePoint(LPARAM lParam) {
  // Signed: a captured mouse may be left of or above the canvas.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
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
}  // namespace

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
  // show() would also set the text, which a canvas makes only when it is asked for.
  const view::Rect r = canvas_->bounds();
  SetWindowPos(handle(), nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(handle(), canvas_->enabled() ? TRUE : FALSE);
  showToolTip();
  // What setting the text would have told a reader; the system sends it only where one listens.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, handle(), OBJID_CLIENT, CHILDID_SELF);
  InvalidateRect(handle(), nullptr, FALSE);
}

std::wstring CanvasPeer::words() noexcept {
  std::wstring text;
  events().serve([this, &text] { text = widen(canvas_->accessibleText()); });
  return text;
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
    case WM_GETOBJECT:
      if (const auto answer = answerReader(window, wParam, lParam)) return *answer;
      break;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(words().size());
    case WM_GETTEXT: {
      // The canvas's words are its window text, made as they are asked for.
      auto* const out = reinterpret_cast<wchar_t*>(lParam);
      if (wParam == 0 || !out) return 0;
      const std::wstring text = words();
      const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
      std::copy_n(text.data(), copied, out);
      out[copied] = L'\0';
      return static_cast<LRESULT>(copied);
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
