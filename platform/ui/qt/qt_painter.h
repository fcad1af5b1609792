#pragma once

#include <QFont>
#include <QPainter>
#include <QWidget>

#include "platform/view/painter.h"

namespace kel::ui::qt {

// The control's painting surface on a QPainter that is already open on the site.
class QtPainter final : public view::Painter {
 public:
  QtPainter(QPainter& painter, const QFont& font) : painter_(&painter), font_(font) {}

  void fillRect(view::Rect area, view::Color color) override;
  void frameRect(view::Rect area, view::Color color) override;
  void line(view::Point from, view::Point to, view::Color color) override;
  void text(view::Rect area, std::string_view utf8, view::Color color, int pixelHeight,
            view::TextAlign align) override;

 private:
  QPainter* painter_;  // not owned: lives for one paint event
  QFont font_;
};

// The mark of the focus on a painted part (a canvas, a control's site): a dotted frame just inside
// `widget` in the palette's highlight colour, so that Tab shows where it went.
void paintFocusMark(QPainter& native, const QWidget& widget);

}  // namespace kel::ui::qt
