#pragma once

#include <QFont>
#include <QPainter>

#include "platform/ui/painter.h"

namespace kel::ui::qt {

// The control's painting surface on a QPainter that is already open on the site.
class QtPainter final : public Painter {
 public:
  QtPainter(QPainter& painter, const QFont& font) : painter_(&painter), font_(font) {}

  void fillRect(Rect area, Color color) override;
  void frameRect(Rect area, Color color) override;
  void line(Point from, Point to, Color color) override;
  void text(Rect area, std::string_view utf8, Color color, int pixelHeight,
            TextAlign align) override;

 private:
  QPainter* painter_;  // not owned: lives for one paint event
  QFont font_;
};

}  // namespace kel::ui::qt
