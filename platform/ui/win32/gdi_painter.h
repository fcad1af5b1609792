#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/painter.h"
#include "platform/ui/win32/font_cache.h"

namespace kel::ui::win32 {

// The control's painting surface on a GDI device context whose origin is the control's top-left
// corner. Text is in an outline sans serif (FontKind::scalable), at the height the control asks
// for, or the site font's own.
class GdiPainter final : public Painter {
 public:
  GdiPainter(HDC dc, FontCache& fonts, Font font)
      : dc_(dc), fonts_(&fonts), font_(std::move(font)) {}

  void fillRect(Rect area, Color color) override;
  void frameRect(Rect area, Color color) override;
  void line(Point from, Point to, Color color) override;
  void text(Rect area, std::string_view utf8, Color color, int pixelHeight,
            TextAlign align) override;

 private:
  HDC dc_;  // not owned: lives for one paint
  FontCache* fonts_;
  Font font_;
};

}  // namespace kel::ui::win32
