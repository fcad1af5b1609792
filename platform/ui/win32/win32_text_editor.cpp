#include "platform/ui/win32/win32_text_editor.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/error/error.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr int kMarginWidth = 44;
constexpr UINT_PTR kWatchId = 1;

DWORD editStyle(const Component& editor) {
  return WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
         ES_WANTRETURN | ES_NOHIDESEL | (editor.tabOrder() >= 0 ? WS_TABSTOP : 0);
}

// The edit control wants "\r\n" between lines; the component has "\n".
std::wstring forEdit(const std::string& text) {
  const std::wstring wide = widen(text);
  std::wstring out;
  out.reserve(wide.size() + wide.size() / 16);
  for (const wchar_t c : wide) {
    if (c == L'\n') out.push_back(L'\r');
    if (c != L'\r') out.push_back(c);
  }
  return out;
}

std::string fromEdit(std::wstring text) {
  std::erase(text, L'\r');
  return narrow(text);
}

Font fixedFont(const Font& font) {
  // A fixed-pitch face keeps the indentation's columns; every Windows and Wine have this one.
  return Font{"Courier New", font.pixelHeight};
}

}  // namespace

TextEditorPeer::TextEditorPeer(TextEditor& editor, const ChildContext& context, int id)
    : ChildPeer(editor, context, id, L"EDIT", editStyle(editor)),
      editor_(&editor),
      fonts_(&context.fonts) {
  // The margin lies beside the edit control and never takes the focus. It is a static text,
  // carrying the editor's name as its (never shown) text, directly above the edit control in the
  // stacking order: that is the label accessibility clients name an edit control by.
  const std::string name =
      editor.accessibleName().empty() ? editor.name() : editor.accessibleName();
  margin_ = CreateWindowExW(0, L"STATIC", widen(name).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX, 0, 0, 0, 0,
                            context.parent, nullptr, context.instance, nullptr);
  if (!margin_) {
    throw kel::Error(Message("The line numbers of %1$s could not be made.", editor.name()));
  }
  const HWND above = GetWindow(handle(), GW_HWNDPREV);
  SetWindowPos(margin_, above ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowSubclass(margin_, &TextEditorPeer::paintOwn, kWatchId,
                    reinterpret_cast<DWORD_PTR>(this));
  // A multi-line edit control holds 32K characters unless told otherwise.
  SendMessageW(handle(), EM_SETLIMITTEXT, 0, 0);
  SetWindowSubclass(handle(), &TextEditorPeer::watch, kWatchId, reinterpret_cast<DWORD_PTR>(this));
  changed();
  editor_->setPeer(this);
}

TextEditorPeer::~TextEditorPeer() {
  editor_->setPeer(nullptr);
  RemoveWindowSubclass(handle(), &TextEditorPeer::watch, kWatchId);
  RemoveWindowSubclass(margin_, &TextEditorPeer::paintOwn, kWatchId);
  DestroyWindow(margin_);
}

void TextEditorPeer::place() {
  const view::Rect r = editor_->bounds();
  SetWindowPos(margin_, nullptr, r.left, r.top, kMarginWidth, r.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(handle(), nullptr, r.left + kMarginWidth, r.top, std::max(0, r.width - kMarginWidth),
               r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle(), WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_->font(fixedFont(editor_->font()), FontKind::fixed)),
               FALSE);
  EnableWindow(handle(), editor_->enabled() ? TRUE : FALSE);
  showToolTip();
}

void TextEditorPeer::changed() {
  reading_ = true;
  place();
  if (textSeen_ != editor_->textRevision()) {
    textSeen_ = editor_->textRevision();
    SetWindowTextW(handle(), forEdit(editor_->text()).c_str());
  }
  if (cursorSeen_ != editor_->cursorRevision()) {
    cursorSeen_ = editor_->cursorRevision();
    const TextPosition at = editor_->cursor();
    const auto start = SendMessageW(handle(), EM_LINEINDEX, std::max(at.line, 1) - 1, 0);
    if (start >= 0) {
      const auto length = SendMessageW(handle(), EM_LINELENGTH, start, 0);
      std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
      line[0] = static_cast<wchar_t>(line.size());
      const auto got = SendMessageW(handle(), EM_GETLINE, std::max(at.line, 1) - 1,
                                    reinterpret_cast<LPARAM>(line.data()));
      line.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
      // Columns are code points; the control counts UTF-16 units.
      std::size_t units = 0;
      for (int seen = 1; seen < at.column && units < line.size(); ++seen) {
        ++units;
        if (units < line.size() && IS_LOW_SURROGATE(line[units])) ++units;
      }
      const auto caret = static_cast<WPARAM>(start) + units;
      SendMessageW(handle(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
      SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
      // The program moves the cursor for a person (to a fault, say), who goes on typing there.
      if (IsWindowVisible(handle())) SetFocus(handle());
    }
  }
  InvalidateRect(margin_, nullptr, FALSE);
  reading_ = false;
}

TextPosition TextEditorPeer::position() const {
  DWORD selectionStart = 0;
  DWORD caret = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
               reinterpret_cast<LPARAM>(&caret));
  const auto line = SendMessageW(handle(), EM_LINEFROMCHAR, caret, 0);
  const auto start = SendMessageW(handle(), EM_LINEINDEX, line, 0);
  const auto length = SendMessageW(handle(), EM_LINELENGTH, start, 0);
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 1)) + 1, L'\0');
  text[0] = static_cast<wchar_t>(text.size());
  const auto got = SendMessageW(handle(), EM_GETLINE, line, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  const auto units = std::min<std::size_t>(caret - static_cast<DWORD>(start), text.size());
  const auto points = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(units),
                                    [](wchar_t c) { return !IS_LOW_SURROGATE(c); });
  return TextPosition{static_cast<int>(line) + 1, static_cast<int>(points) + 1};
}

void TextEditorPeer::command(WORD code) {
  if (code == EN_CHANGE && !reading_) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
    editor_->edited(fromEdit(std::move(text)), position(), events());
  }
  if (code == EN_CHANGE || code == EN_VSCROLL || code == EN_UPDATE) {
    InvalidateRect(margin_, nullptr, FALSE);
  }
}

LRESULT CALLBACK TextEditorPeer::watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  auto* peer = reinterpret_cast<TextEditorPeer*>(self);
  if (message == WM_GETDLGCODE) {
    LRESULT code = DefSubclassProc(window, message, wParam, lParam);
    code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL);
    const auto* asked = reinterpret_cast<const MSG*>(lParam);
    if (asked && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN)
      code |= DLGC_WANTMESSAGE;
    return code;
  }
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_SETFOCUS: {
      if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) break;
      const auto first = static_cast<int>(SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0));
      if (first != peer->firstLineShown_) InvalidateRect(peer->margin_, nullptr, FALSE);
      if (!peer->reading_) peer->editor_->moved(peer->position(), peer->events());
      break;
    }
    default:
      break;
  }
  return result;
}

void TextEditorPeer::paintMargin(HDC dc) const {
  RECT all{};
  GetClientRect(margin_, &all);
  const MemoryCanvas canvas(dc, all.right, all.bottom);
  FillRect(canvas.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  const HFONT font = fonts_->font(fixedFont(editor_->font()), FontKind::fixed);
  const HGDIOBJ was = SelectObject(canvas.get(), font);
  SetBkMode(canvas.get(), TRANSPARENT);
  SetTextColor(canvas.get(), GetSysColor(COLOR_GRAYTEXT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas.get(), &metrics);
  const int height = std::max<int>(1, metrics.tmHeight);
  const auto first = static_cast<int>(SendMessageW(handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  const auto lines = static_cast<int>(SendMessageW(handle(), EM_GETLINECOUNT, 0, 0));
  // Where the first visible line lies in the edit control, in the margin's terms.
  RECT inside{};
  SendMessageW(handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
  const int top = inside.top + 2;  // the edit control's border
  const DWORD caret = [this] {
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    return to;
  }();
  const auto current = static_cast<int>(SendMessageW(handle(), EM_LINEFROMCHAR, caret, 0));
  for (int line = first, y = top; line < lines && y < all.bottom; ++line, y += height) {
    SetTextColor(canvas.get(), GetSysColor(line == current ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::wstring number = std::to_wstring(line + 1);
    RECT place{0, y, all.right - 4, y + height};
    DrawTextW(canvas.get(), number.c_str(), static_cast<int>(number.size()), &place,
              DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(canvas.get(), was);
  BitBlt(dc, 0, 0, all.right, all.bottom, canvas.get(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK TextEditorPeer::paintOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
  auto* peer = reinterpret_cast<TextEditorPeer*>(self);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      peer->paintMargin(dc);
      peer->firstLineShown_ =
          static_cast<int>(SendMessageW(peer->handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      peer->paintMargin(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
