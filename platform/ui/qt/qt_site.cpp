#include "platform/ui/qt/qt_site.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_painter.h"

namespace kel::ui::qt {

namespace {

bool toButton(Qt::MouseButton native, MouseButton& out) {
  if (native == Qt::LeftButton) {
    out = MouseButton::left;
    return true;
  }
  if (native == Qt::RightButton) {
    out = MouseButton::right;
    return true;
  }
  return false;
}

Point toPoint(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return Point{at.x(), at.y()};
}

}  // namespace

QtSite::QtSite(ControlHost& host, EventDispatcher& events, QWidget* window)
    : QWidget(window), host_(&host), events_(&events) {
  setObjectName(toQString(host.name()));
  setGeometry(toQRect(host.bounds()));
  setFont(toQFont(host.font()));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(toQString(host.name()));
  wake_.setSingleShot(true);
  // A coarse timer (Qt's default) may fire up to 5% early; a wake-up must never come before the
  // time the control asked for.
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, [this] { events_->deliver([this] { host_->wake(); }); });
  host_->attachPeer(this);
  refreshDescription();
}

QtSite::~QtSite() {
  host_->attachPeer(nullptr);
}

void QtSite::wakeAt(Clock::time_point when) {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now());
  // Even a wake-up already due comes from the loop, never inside the control's own call.
  wake_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
}

void QtSite::descriptionChanged() {
  // Read back once the control's call is over rather than calling into it from inside.
  QMetaObject::invokeMethod(
      this, [this] { refreshDescription(); }, Qt::QueuedConnection);
}

void QtSite::refreshDescription() {
  events_->deliver([this] { setAccessibleDescription(toQString(host_->accessibleDescription())); });
}

void QtSite::paintEvent(QPaintEvent*) {
  QPainter native(this);
  QtPainter painter(native, font());
  events_->deliver([this, &painter] { host_->paint(painter); });
}

void QtSite::mousePressEvent(QMouseEvent* event) {
  MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mousePressEvent(event);
  const Point at = toPoint(*event);
  events_->deliver([this, at, button] { host_->mousePress(at, button); });
}

void QtSite::mouseReleaseEvent(QMouseEvent* event) {
  MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mouseReleaseEvent(event);
  const Point at = toPoint(*event);
  events_->deliver([this, at, button] { host_->mouseRelease(at, button); });
}

}  // namespace kel::ui::qt
