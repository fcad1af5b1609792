#include "platform/ui/win32/rich_edit_looks.h"

#include <richedit.h>

#include <algorithm>

namespace kel::ui::win32 {

namespace {

// The text object model's document, {8CC497C0-A1DF-11CE-8098-00AA0047BE5D}.
constexpr IID kTextDocumentId = {
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

COLORREF colourOf(view::Color colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

// UTF-16 units of the first `characters` characters of a UTF-8 line.
LONG unitsOf(std::string_view line, int characters) {
  LONG units = 0;
  int seen = 0;
  for (std::size_t i = 0; i < line.size() && seen < characters; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;  // beyond the 16-bit plane: a surrogate pair
    ++seen;
  }
  return units;
}

}  // namespace

RichEditLooks::RichEditLooks(HWND edit, const TextEditor& editor) : edit_(edit), editor_(&editor) {
  com::win32::NativePtr<IRichEditOle> ole;
  SendMessageW(edit_, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.put()));
  // Without its object model the control shows the text in one colour, which is all it loses.
  if (ole && SUCCEEDED(ole.query(kTextDocumentId, document_)))
    (void)document_->Range(0, 0, range_.put());
}

void RichEditLooks::linesChanged(LinesChanged change) {
  const auto first = static_cast<std::size_t>(std::max(change.first, 1) - 1);
  if (first >= shown_.size()) return;
  const auto removed = std::min(static_cast<std::size_t>(change.removed), shown_.size() - first);
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(first),
               shown_.begin() + static_cast<std::ptrdiff_t>(first + removed));
  shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(first),
                static_cast<std::size_t>(std::max(change.inserted, 0)), Look{});
}

RichEditLooks::Look RichEditLooks::wanted(int line, std::string_view text) const {
  Look look{true, {}, line == editor_->pausedLine()};
  const auto run = [&](int column, int length, view::Color colour, bool bold, bool underline) {
    const LONG from = unitsOf(text, column - 1);
    const LONG to = unitsOf(text, column - 1 + length);
    if (to > from) look.runs.push_back({from, to, colourOf(colour), bold, underline});
  };
  for (const TextSpan& span : editor_->spansOf(text))
    run(span.column, span.length, span.colour, span.bold, false);
  const int characters = characterCount(text);
  for (const TextMark& mark : editor_->marksOn(line)) {
    // A mark at the line's end (something missing there) marks the character before it.
    const int column = std::min(mark.at.column, std::max(characters, 1));
    run(column, std::max(mark.length, 1), mark.colour, false, true);
  }
  return look;
}

void RichEditLooks::format(LONG start, LONG length, const Look& look) {
  const auto apply = [&](LONG from, LONG to, COLORREF colour, bool bold, bool underline) {
    if (FAILED(range_->SetRange(start + from, start + to))) return;
    com::win32::NativePtr<ITextFont> font;
    if (FAILED(range_->GetFont(font.put())) || !font) return;
    (void)font->SetForeColor(static_cast<long>(colour));
    (void)font->SetBold(bold ? tomTrue : tomFalse);
    if (!underline) {
      (void)font->SetUnderline(tomNone);
    } else if (!wave_ || FAILED(font->SetUnderline(tomWave))) {
      // Wine's control takes neither a wave nor tomSingle, only "underlined".
      wave_ = false;
      (void)font->SetUnderline(tomTrue);
    }
  };
  apply(0, length, colourOf(editor_->colours().text), false, false);
  for (const Run& run : look.runs) apply(run.from, run.to, run.colour, run.bold, run.underline);
  // The whole line's characters on the paused line's colour, or back on the text's own.
  if (SUCCEEDED(range_->SetRange(start, start + length))) {
    com::win32::NativePtr<ITextFont> font;
    if (SUCCEEDED(range_->GetFont(font.put())) && font) {
      const TextColours& colours = editor_->colours();
      (void)font->SetBackColor(
          static_cast<long>(colourOf(look.paused ? colours.pausedLine : colours.background)));
    }
  }
}

void RichEditLooks::showLinesInView() {
  if (!range_) return;
  const auto lines = static_cast<int>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
  shown_.resize(static_cast<std::size_t>(std::max(lines, 0)));
  RECT inside{};
  SendMessageW(edit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
  const auto first = static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  // The last line in view: the one at the bottom edge of the text's rectangle.
  POINTL bottom{inside.left + 1, inside.bottom - 1};
  const auto lastChar = SendMessageW(edit_, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&bottom));
  const auto last = std::min(
      lines - 1, static_cast<int>(SendMessageW(edit_, EM_EXLINEFROMCHAR, 0, lastChar)) + 1);
  const std::string& text = editor_->text();
  std::size_t at = lineStart(text, first + 1);
  for (int line = first; line <= last && at <= text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view content(text.data() + at, end - at);
    at = end + 1;
    Look look = wanted(line + 1, content);
    Look& shown = shown_[static_cast<std::size_t>(line)];
    if (shown == look) continue;
    const auto start = static_cast<LONG>(SendMessageW(edit_, EM_LINEINDEX, line, 0));
    if (start < 0) break;
    format(start, unitsOf(content, characterCount(content)), look);
    shown = std::move(look);
  }
}

}  // namespace kel::ui::win32
