#include "platform/ui/qt/qt_canvas.h"

#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_painter.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

namespace {

std::optional<CanvasKey> canvasKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return CanvasKey::left;
    case Qt::Key_Right:
      return CanvasKey::right;
    case Qt::Key_Up:
      return CanvasKey::up;
    case Qt::Key_Down:
      return CanvasKey::down;
    case Qt::Key_Home:
      return CanvasKey::home;
    case Qt::Key_End:
      return CanvasKey::end;
    case Qt::Key_PageUp:
      return CanvasKey::pageUp;
    case Qt::Key_PageDown:
      return CanvasKey::pageDown;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift on many layouts
      return CanvasKey::plus;
    case Qt::Key_Minus:
      return CanvasKey::minus;
    case Qt::Key_0:
      return CanvasKey::zero;
    default:
      return std::nullopt;
  }
}

}  // namespace

QtCanvas::QtCanvas(Canvas& canvas, EventDispatcher& events, QWidget* window)
    : QWidget(window), canvas_(&canvas), events_(&events) {
  setObjectName(toQString(canvas.name()));
  setAccessibleName(objectName());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  changed();
  canvas_->setPeer(this);
}

QtCanvas::~QtCanvas() {
  canvas_->setPeer(nullptr);
}

void QtCanvas::changed() {
  place(*this, *canvas_);
  canvasWordsChanged(*this);
  update();
}

void QtCanvas::paintEvent(QPaintEvent*) {
  QPainter native(this);
  QtPainter painter(native, font());
  events_->serve([this, &painter] { canvas_->paint(painter); });
  if (hasFocus()) paintFocusMark(native, *this);
}

void QtCanvas::keyPressEvent(QKeyEvent* event) {
  const auto key = canvasKey(event->key());
  if (!key || !canvas_->takesKeys()) return QWidget::keyPressEvent(event);
  canvas_->key(*key, *events_);
}

void QtCanvas::wheelEvent(QWheelEvent* event) {
  if (!canvas_->takesWheel()) return QWidget::wheelEvent(event);
  // A wheel turns in notches of 120; a touchpad sends less at a time, which adds up here.
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches != 0) {
    canvas_->wheel(notches, (event->modifiers() & Qt::ControlModifier) != 0, *events_);
  }
  event->accept();
}

void QtCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::press, {at.x(), at.y()}, *events_);
}

void QtCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::drag, {at.x(), at.y()}, *events_);
}

void QtCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::release, {at.x(), at.y()}, *events_);
}

}  // namespace kel::ui::qt
