/*
 * Carries out the painting interface's calls with GDI on a borrowed device context. Shapes use the
 * stock brush and pen, recoloured for each call, and text takes its font from the shared cache.
 */
#include "platform/ui/win32/gdi_painter.h"

#include "platform/ui/win32/gdi_handles.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

COLORREF toColorRef(view::Color c) {
  return RGB(c.red, c.green, c.blue);
}

RECT toRect(view::Rect r) {
  // GDI leaves out the right and bottom edges: left 10 and width 5 give right 15, and the last
  // column painted is 14.
  return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
}

}  // namespace

// The DC's own brush and pen take a colour per call, so painting makes no GDI objects.
void GdiPainter::fillRect(view::Rect area, view::Color color) {
  if (area.width <= 0 || area.height <= 0) return;
  SetDCBrushColor(dc_, toColorRef(color));
  const RECT rect = toRect(area);
  FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiPainter::frameRect(view::Rect area, view::Color color) {
  if (area.width <= 0 || area.height <= 0) return;
  SetDCBrushColor(dc_, toColorRef(color));
  const RECT rect = toRect(area);
  // FrameRect draws its border one unit thick and inside the rectangle, so the frame stays within
  // the area.
  FrameRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiPainter::line(view::Point from, view::Point to, view::Color color) {
  // LineTo draws with the pen selected in the DC, whereas FillRect and FrameRect are handed their
  // brush.
  const Selected pen(dc_, GetStockObject(DC_PEN));
  SetDCPenColor(dc_, toColorRef(color));
  MoveToEx(dc_, from.x, from.y, nullptr);
  LineTo(dc_, to.x, to.y);
  // LineTo leaves out the last pixel; the painting interface draws both ends.
  SetPixelV(dc_, to.x, to.y, toColorRef(color));
}

void GdiPainter::text(view::Rect area, std::string_view utf8, view::Color color, int pixelHeight,
                      view::TextAlign align) {
  // A height of 0 or less means the site font's own: 0 asked with a site font of 13 gives 13.
  const Font asked{font_.family, pixelHeight > 0 ? pixelHeight : font_.pixelHeight};
  const Selected font(dc_, fonts_->font(asked, FontKind::scalable));
  SetTextColor(dc_, toColorRef(color));
  SetBkMode(dc_, TRANSPARENT);
  // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX draws an "&" as it is instead
  // of underlining the next letter.
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  switch (align) {
    case view::TextAlign::left:
      flags |= DT_LEFT;
      break;
    case view::TextAlign::center:
      flags |= DT_CENTER;
      break;
    case view::TextAlign::right:
      flags |= DT_RIGHT;
      break;
  }
  std::wstring text = widen(utf8);
  RECT rect = toRect(area);
  DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

}  // namespace kel::ui::win32
