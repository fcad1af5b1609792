/*
 * Draws shapes and text through one QPainter; outlines, lines and text each set the pen they need
 * and leave it set, so no call may count on an earlier one's.
 */
#include "platform/ui/qt/qt_painter.h"

#include <QPen>

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

void QtPainter::fillRect(view::Rect area, view::Color color) {
  painter_->fillRect(toQRect(area), toQColor(color));
}

void QtPainter::frameRect(view::Rect area, view::Color color) {
  // Without this, a width of 0 would reach drawRect as -1.
  if (area.width <= 0 || area.height <= 0) return;
  painter_->setPen(QPen(toQColor(color), 1));
  painter_->setBrush(Qt::NoBrush);
  // drawRect's outline lies on the far edges, one pixel outside a rectangle this size.
  painter_->drawRect(area.left, area.top, area.width - 1, area.height - 1);
}

void QtPainter::line(view::Point from, view::Point to, view::Color color) {
  painter_->setPen(QPen(toQColor(color), 1));
  painter_->drawLine(from.x, from.y, to.x, to.y);
}

void QtPainter::text(view::Rect area, std::string_view utf8, view::Color color, int pixelHeight,
                     view::TextAlign align) {
  // A copy, so that a pixel height given here lasts for this call only; 0 or less keeps the size
  // of font_.
  QFont font = font_;
  if (pixelHeight > 0) font.setPixelSize(pixelHeight);
  painter_->setFont(font);
  painter_->setPen(toQColor(color));
  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  switch (align) {
    case view::TextAlign::left:
      flags |= Qt::AlignLeft;
      break;
    case view::TextAlign::center:
      flags |= Qt::AlignHCenter;
      break;
    case view::TextAlign::right:
      flags |= Qt::AlignRight;
      break;
  }
  painter_->drawText(toQRect(area), flags, toQString(utf8));
}

void paintFocusMark(QPainter& native, const QWidget& widget) {
  QPen pen(widget.palette().color(QPalette::Highlight), 2, Qt::DotLine);
  native.setPen(pen);
  native.setBrush(Qt::NoBrush);
  // Leaves room for the two-pixel pen: in a widget 100 wide the edges run at 1 and 98, so both
  // stay inside it.
  native.drawRect(widget.rect().adjusted(1, 1, -2, -2));
}

}  // namespace kel::ui::qt
