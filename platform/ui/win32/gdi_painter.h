#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/win32/font_cache.h"
#include "platform/view/painter.h"

namespace kel::ui::win32 {

// The control's painting surface on a GDI device context whose origin is the control's top-left
// corner. Text is in an outline sans serif (FontKind::scalable), at the height the control asks
// for, or the site font's own.
class GdiPainter final : public view::Painter {
 public:
  GdiPainter(HDC dc, FontCache& fonts, Font font)
      : dc_(dc), fonts_(&fonts), font_(std::move(font)) {}

  void fillRect(view::Rect area, view::Color color) override;
  void frameRect(view::Rect area, view::Color color) override;
  void line(view::Point from, view::Point to, view::Color color) override;
  void text(view::Rect area, std::string_view utf8, view::Color color, int pixelHeight,
            view::TextAlign align) override;

 private:
  HDC dc_;  // not owned: lives for one paint
  FontCache* fonts_;
  Font font_;
};

}  // namespace kel::ui::win32
