#include "platform/ui/win32/win32_text_editor.h"

#include <commctrl.h>
#include <richedit.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "platform/error/error.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr int kMarginWidth = 62;
constexpr int kFlagWidth = 12;  // the band at the left where breakpoints and the arrow stand
constexpr int kMarkWidth = 6;  // the band left of the numbers where a line's mark stands
constexpr UINT_PTR kWatchId = 1;

// The rich edit control of the system: version 4.1 and later, in every Windows since XP SP1 and
// in Wine. Loaded when the first editor is made, not at start.
const wchar_t* richEditClass() {
  static const bool loaded = LoadLibraryW(L"msftedit.dll") != nullptr;
  if (!loaded)
    throw kel::Error(Message("The system's rich edit control (msftedit.dll) is not there."));
  return MSFTEDIT_CLASS;
}

DWORD editStyle(const Component& editor) {
  return WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
         ES_WANTRETURN | ES_NOHIDESEL | (editor.tabOrder() >= 0 ? WS_TABSTOP : 0);
}

// The control wants "\r" between paragraphs; the component has "\n".
std::wstring forEdit(std::string_view text) {
  std::wstring wide = widen(text);
  std::erase(wide, L'\r');
  std::replace(wide.begin(), wide.end(), L'\n', L'\r');
  return wide;
}

std::string fromEdit(std::wstring text) {
  // Paragraphs end with "\r", or with "\r\n" where a control gives them so.
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r') {
      out.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != L'\n') {
      out.push_back(L'\n');
    }
  }
  return narrow(out);
}

Font fixedFont(const Font& font) {
  // A fixed-pitch face keeps the indentation's columns; every Windows and Wine have this one.
  return Font{"Courier New", font.pixelHeight};
}

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

COLORREF colourOf(view::Color colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

TextEditorPeer::TextEditorPeer(TextEditor& editor, const ChildContext& context, int id)
    : ChildPeer(editor, context, id, richEditClass(), editStyle(editor)),
      editor_(&editor),
      fonts_(&context.fonts),
      tips_(context.tips) {
  // The margin lies beside the edit control and never takes the focus. It is a static text,
  // carrying the editor's name as its (never shown) text, directly above the edit control in the
  // stacking order: that is the label accessibility clients name an edit control by.
  const std::string name =
      editor.accessibleName().empty() ? editor.name() : editor.accessibleName();
  margin_ = CreateWindowExW(0, L"STATIC", widen(name).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX | SS_NOTIFY, 0, 0,
                            0, 0, context.parent, nullptr, context.instance, nullptr);
  if (!margin_) {
    throw kel::Error(Message("The line numbers of %1$s could not be made.", editor.name()));
  }
  const HWND above = GetWindow(handle(), GW_HWNDPREV);
  SetWindowPos(margin_, above ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowSubclass(margin_, &TextEditorPeer::paintOwn, kWatchId,
                    reinterpret_cast<DWORD_PTR>(this));
  const HWND edit = handle();
  // Lines as long as they are, a text as large as memory allows, no history of the control's own.
  SendMessageW(edit, EM_SETTARGETDEVICE, 0, 1);
  SendMessageW(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  SendMessageW(edit, EM_SETUNDOLIMIT, 0, 0);
  SendMessageW(edit, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SCROLL);
  // Files dropped arrive as WM_DROPFILES, not as the control's own drop of text or objects.
  static auto* const revoke =
      systemFunction<decltype(RevokeDragDrop)>(L"ole32.dll", "RevokeDragDrop");
  if (revoke) (void)revoke(edit);
  static auto* const acceptFiles =
      systemFunction<decltype(DragAcceptFiles)>(L"shell32.dll", "DragAcceptFiles");
  if (acceptFiles && editor.takesFiles()) acceptFiles(edit, TRUE);
  looks_ = std::make_unique<RichEditLooks>(edit, editor);
  SetWindowSubclass(edit, &TextEditorPeer::watch, kWatchId, reinterpret_cast<DWORD_PTR>(this));
  changed();
  editor_->setPeer(this);
}

TextEditorPeer::~TextEditorPeer() {
  editor_->setPeer(nullptr);
  RemoveWindowSubclass(handle(), &TextEditorPeer::watch, kWatchId);
  RemoveWindowSubclass(margin_, &TextEditorPeer::paintOwn, kWatchId);
  DestroyWindow(margin_);
}

// Told of every change of its component (new marks on every key), it hands on only what moved:
// each call to the system is a request to its server under Wine.
void TextEditorPeer::placeParts() {
  if (const view::Rect r = editor_->bounds(); r != placed_) {
    placed_ = r;
    SetWindowPos(margin_, nullptr, r.left, r.top, kMarginWidth, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(handle(), nullptr, r.left + kMarginWidth, r.top,
                 std::max(0, r.width - kMarginWidth), r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A rich edit lays out its whole text again for a font: only a new one is sent.
  if (shownFont_ != editor_->font()) {
    shownFont_ = editor_->font();
    SendMessageW(
        handle(), WM_SETFONT,
        reinterpret_cast<WPARAM>(fonts_->font(fixedFont(editor_->font()), FontKind::fixed)), TRUE);
    // A font is every character's whole format, underlines too: the lines are formatted again.
    looks_->forgetAll();
    // The control keeps the caret where the old font had it (Wine's does): placed again, it
    // stands where the selection is.
    CHARRANGE selected{};
    SendMessageW(handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selected));
    SendMessageW(handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selected));
  }
  if ((IsWindowEnabled(handle()) != FALSE) != editor_->enabled())
    EnableWindow(handle(), editor_->enabled() ? TRUE : FALSE);
  const bool shown = (GetWindowLongW(handle(), GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != editor_->visible()) {
    ShowWindow(handle(), editor_->visible() ? SW_SHOWNA : SW_HIDE);
    ShowWindow(margin_, editor_->visible() ? SW_SHOWNA : SW_HIDE);
  }
  showToolTip();
}

void TextEditorPeer::showStyle() {
  const TextColours& colours = editor_->colours();
  SendMessageW(handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(colourOf(colours.background)));
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = colourOf(colours.text);
  SendMessageW(handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  looks_->forgetAll();
}

void TextEditorPeer::changed() {
  reading_ = true;
  placeParts();
  const bool readOnly = (GetWindowLongW(handle(), GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != editor_->readOnly())
    SendMessageW(handle(), EM_SETREADONLY, editor_->readOnly() ? TRUE : FALSE, 0);
  if (styleSeen_ != editor_->styleRevision()) {
    styleSeen_ = editor_->styleRevision();
    showStyle();
  }
  if (textSeen_ != editor_->textRevision()) {
    textSeen_ = editor_->textRevision();
    editSeen_ = editor_->editRevision();
    SetWindowTextW(handle(), forEdit(editor_->text()).c_str());
  } else if (editSeen_ != editor_->editRevision()) {
    if (editor_->editRevision() - editSeen_ == 1) {
      takeEdit(editor_->lastEdit());
    } else {
      SetWindowTextW(handle(), forEdit(editor_->text()).c_str());
    }
    editSeen_ = editor_->editRevision();
  }
  if (selectionSeen_ != editor_->selectionRevision()) {
    selectionSeen_ = editor_->selectionRevision();
    showSelection();
  }
  followChanges();
  looks_->showLinesInView();
  InvalidateRect(margin_, nullptr, FALSE);
  reading_ = false;
}

std::string TextEditorPeer::spokenValue() const {
  std::string value;
  value.reserve(editor_->text().size());
  for (const char c : editor_->text()) {
    if (c == '\n') value += '\r';
    value += c;
  }
  return value;
}

LONG TextEditorPeer::charIndex(TextPosition at) const {
  const auto lines = static_cast<int>(SendMessageW(handle(), EM_GETLINECOUNT, 0, 0));
  const int line = std::clamp(at.line, 1, std::max(lines, 1)) - 1;
  const auto start = static_cast<LONG>(SendMessageW(handle(), EM_LINEINDEX, line, 0));
  if (start < 0) return 0;
  const auto length = static_cast<LONG>(SendMessageW(handle(), EM_LINELENGTH, start, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  TEXTRANGEW range{{start, start + length}, text.data()};
  const auto got = SendMessageW(handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  // Columns are code points; the control counts UTF-16 units.
  std::size_t units = 0;
  for (int seen = 1; seen < at.column && units < text.size(); ++seen) {
    ++units;
    if (units < text.size() && IS_LOW_SURROGATE(text[units])) ++units;
  }
  return start + static_cast<LONG>(units);
}

TextPosition TextEditorPeer::positionAt(LONG index) const {
  const auto line = static_cast<LONG>(SendMessageW(handle(), EM_EXLINEFROMCHAR, 0, index));
  const auto start = static_cast<LONG>(SendMessageW(handle(), EM_LINEINDEX, line, 0));
  std::wstring text(static_cast<std::size_t>(std::max<LONG>(index - start, 0)) + 1, L'\0');
  TEXTRANGEW range{{start, index}, text.data()};
  const auto got = SendMessageW(handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  const auto points =
      std::count_if(text.begin(), text.end(), [](wchar_t c) { return !IS_LOW_SURROGATE(c); });
  return TextPosition{static_cast<int>(line) + 1, static_cast<int>(points) + 1};
}

TextSelection TextEditorPeer::selection() const {
  CHARRANGE range{};
  SendMessageW(handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return TextSelection{positionAt(range.cpMin), positionAt(range.cpMax)};
}

void TextEditorPeer::takeEdit(const TextEdit& edit) {
  CHARRANGE range{charIndex(edit.from), charIndex(edit.to)};
  SendMessageW(handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  SendMessageW(handle(), EM_REPLACESEL, FALSE,
               reinterpret_cast<LPARAM>(forEdit(edit.text).c_str()));
}

void TextEditorPeer::showSelection() {
  const TextSelection wanted = editor_->selection();
  SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(charIndex(wanted.anchor)),
               static_cast<LPARAM>(charIndex(wanted.caret)));
  SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
  // The program moves the caret for a person (to a fault, say), who goes on typing there.
  if (editor_->focusOnSelect() && IsWindowVisible(handle())) SetFocus(handle());
}

void TextEditorPeer::takeText() {
  GETTEXTLENGTHEX length{GTL_DEFAULT | GTL_NUMCHARS, 1200};
  const auto size =
      SendMessageW(handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(size, 0)) + 1, L'\0');
  GETTEXTEX get{};
  get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  get.flags = GT_DEFAULT;
  get.codepage = 1200;  // UTF-16
  const auto got = SendMessageW(handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  editor_->changedTo(fromEdit(std::move(text)), selection(), events());
}

void TextEditorPeer::followChanges() {
  const std::uint64_t now = editor_->changeRevision();
  if (now == changesSeen_) return;
  if (now - changesSeen_ == 1) {
    looks_->linesChanged(editor_->linesChanged());
  } else {
    looks_->forgetAll();
  }
  changesSeen_ = now;
}

void TextEditorPeer::command(WORD code) {
  if (code == EN_CHANGE && !reading_) {
    reading_ = true;
    takeText();
    followChanges();
    looks_->showLinesInView();
    reading_ = false;
  }
  if (code == EN_CHANGE || code == EN_VSCROLL) {
    if (code == EN_VSCROLL) looks_->showLinesInView();
    InvalidateRect(margin_, nullptr, FALSE);
  }
}

bool TextEditorPeer::keyDown(WPARAM key) {
  const bool control = held(VK_CONTROL);
  const bool shift = held(VK_SHIFT);
  const bool alt = held(VK_MENU);
  if (alt) return false;
  const auto take = [this](EditKey what, wchar_t typed) {
    if (!editor_->pressed(what, events())) return false;
    eaten_.push_back(typed);
    return true;
  };
  if (key == VK_TAB && !control) return take(shift ? EditKey::backtab : EditKey::tab, L'\t');
  if (key == VK_RETURN && !control && !shift) return take(EditKey::enter, L'\r');
  if (key == VK_BACK && !control && !shift) return take(EditKey::backspace, L'\b');
  if (control && (key == 'Y' || (key == 'Z' && shift))) return take(EditKey::redo, 0x19);
  if (control && key == 'Z') return take(EditKey::undo, 0x1A);
  // A paste takes the text alone, never the colours or objects of where it came from.
  if ((control && key == 'V' && !shift) || (shift && key == VK_INSERT)) {
    SendMessageW(handle(), EM_PASTESPECIAL, CF_UNICODETEXT, 0);
    if (control) eaten_.push_back(0x16);
    return true;
  }
  return false;
}

void TextEditorPeer::tellTip(HWND window, POINT at) {
  if (!tips_) return;
  std::string words;
  if (window == margin_) {
    words = editor_->lineMarkText(lineAtMargin(at.y));
  } else {
    POINTL inside{at.x, at.y};
    const auto index = SendMessageW(handle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&inside));
    words = editor_->markText(positionAt(static_cast<LONG>(index)));
    if (words.empty()) words = editor_->toolTip();
  }
  tips_->set(window, words);
}

void TextEditorPeer::droppedFiles(HDROP drop) {
  static auto* const query =
      systemFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
  static auto* const finish = systemFunction<decltype(DragFinish)>(L"shell32.dll", "DragFinish");
  if (!query || !finish) return;
  std::wstring path(static_cast<std::size_t>(query(drop, 0, nullptr, 0)) + 1, L'\0');
  path.resize(query(drop, 0, path.data(), static_cast<UINT>(path.size())));
  finish(drop);
  if (!path.empty()) editor_->dropped(narrow(path), events());
}

LRESULT CALLBACK TextEditorPeer::watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  auto* peer = reinterpret_cast<TextEditorPeer*>(self);
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL);
      const auto* asked = reinterpret_cast<const MSG*>(lParam);
      if (asked && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      // Tab indents a text that can change; with Ctrl it moves on, as the dialog manager does.
      if (!peer->editor_->readOnly() && !held(VK_CONTROL)) code |= DLGC_WANTTAB;
      return code;
    }
    case WM_KEYDOWN:
      if (peer->keyDown(wParam)) return 0;
      break;
    case WM_CHAR:
      if (!peer->eaten_.empty() && static_cast<wchar_t>(wParam) == peer->eaten_.front()) {
        peer->eaten_.pop_front();
        return 0;
      }
      break;
    case WM_PASTE:
      SendMessageW(window, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
      return 0;
    case WM_DROPFILES:
      peer->droppedFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_MOUSEMOVE:
      peer->tellTip(window,
                    POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      break;
    default:
      break;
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
      if (first != peer->firstLineShown_) {
        peer->looks_->showLinesInView();
        InvalidateRect(peer->margin_, nullptr, FALSE);
      }
      if (!peer->reading_) peer->editor_->selected(peer->selection(), peer->events());
      InvalidateRect(peer->margin_, nullptr, FALSE);
      break;
    }
    case WM_SIZE:
      peer->looks_->showLinesInView();
      break;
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
  TEXTMETRICW metrics{};
  GetTextMetricsW(canvas.get(), &metrics);
  const int height = std::max<int>(1, metrics.tmHeight);
  const auto first = static_cast<int>(SendMessageW(handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  const auto lines = static_cast<int>(SendMessageW(handle(), EM_GETLINECOUNT, 0, 0));
  CHARRANGE caret{};
  SendMessageW(handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const auto current = static_cast<int>(SendMessageW(handle(), EM_EXLINEFROMCHAR, 0, caret.cpMax));
  // Each number level with its line as the control lays it out (the margin's top is the
  // control's, whose border is 1 pixel).
  for (int line = first; line < lines; ++line) {
    POINTL at{};
    const auto start = SendMessageW(handle(), EM_LINEINDEX, line, 0);
    SendMessageW(handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), start);
    const int y = static_cast<int>(at.y) + 1;
    if (y >= all.bottom) break;
    paintFlags(canvas.get(), line + 1, y, height);
    const auto marks = editor_->marksOn(line + 1);
    if (!marks.empty()) {
      const HBRUSH brush = CreateSolidBrush(colourOf(marks.front().colour));
      RECT band{kFlagWidth + 1, y + 2, kFlagWidth + kMarkWidth - 1, y + std::max(height - 2, 3)};
      FillRect(canvas.get(), &band, brush);
      DeleteObject(brush);
    }
    RECT place{kFlagWidth + kMarkWidth, y, all.right - 4, y + height};
    if (line == current) {
      // The caret's line: its number dark on the colour the text marks that line with.
      const HBRUSH band = CreateSolidBrush(colourOf(editor_->colours().currentLine));
      RECT row{kFlagWidth + kMarkWidth, y, all.right, y + height};
      FillRect(canvas.get(), &row, band);
      DeleteObject(band);
    }
    SetTextColor(canvas.get(), GetSysColor(line == current ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::wstring number = std::to_wstring(line + 1);
    DrawTextW(canvas.get(), number.c_str(), static_cast<int>(number.size()), &place,
              DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(canvas.get(), was);
  BitBlt(dc, 0, 0, all.right, all.bottom, canvas.get(), 0, 0, SRCCOPY);
}

int TextEditorPeer::lineAtMargin(int y) const {
  POINTL inside{2, y};
  const auto index = SendMessageW(handle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&inside));
  return static_cast<int>(SendMessageW(handle(), EM_EXLINEFROMCHAR, 0, index)) + 1;
}

// A breakpoint's dot (a ring where it has a condition) and, over it, the arrow of the line a
// paused run is about to run.
void TextEditorPeer::paintFlags(HDC dc, int line, int y, int height) const {
  const int size = std::min(kFlagWidth - 3, std::max(height - 4, 4));
  const int top = y + (height - size) / 2;
  const auto& flags = editor_->breakpoints();
  const auto flag = std::ranges::find(flags, line, &LineFlag::line);
  if (flag != flags.end()) {
    const HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 30, 30));
    const HBRUSH brush = flag->conditional ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                           : CreateSolidBrush(RGB(200, 30, 30));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, 2, top, 2 + size, top + size);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (!flag->conditional) DeleteObject(brush);
  }
  if (line == editor_->pausedLine()) {
    const POINT arrow[] = {{1, top}, {1 + size, top + size / 2}, {1, top + size}};
    const HBRUSH brush = CreateSolidBrush(RGB(230, 160, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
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
    case WM_LBUTTONDOWN:
      if (peer->editor_->takesMarginClicks()) {
        peer->editor_->marginClicked(peer->lineAtMargin(static_cast<short>(HIWORD(lParam))),
                                     peer->events());
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      peer->tellTip(window,
                    POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace kel::ui::win32
