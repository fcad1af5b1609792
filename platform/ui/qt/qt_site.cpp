#include "platform/ui/qt/qt_site.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_painter.h"

namespace kel::ui::qt {

namespace {

bool toButton(Qt::MouseButton native, view::MouseButton& out) {
  if (native == Qt::LeftButton) {
    out = view::MouseButton::left;
    return true;
  }
  if (native == Qt::RightButton) {
    out = view::MouseButton::right;
    return true;
  }
  return false;
}

view::Point toPoint(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return view::Point{at.x(), at.y()};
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
  connect(&wake_, &QTimer::timeout, this, [this] { events_->serve([this] { host_->wake(); }); });
  host_->attachSite(this);
  refreshDescription();
}

QtSite::~QtSite() {
  host_->attachSite(nullptr);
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
  events_->serve([this] { setAccessibleDescription(toQString(host_->accessibleDescription())); });
}

void QtSite::paintEvent(QPaintEvent*) {
  QPainter native(this);
  QtPainter painter(native, font());
  events_->serve([this, &painter] { host_->paint(painter); });
}

void QtSite::mousePressEvent(QMouseEvent* event) {
  view::MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mousePressEvent(event);
  const view::Point at = toPoint(*event);
  events_->serve([this, at, button] { host_->mousePress(at, button); });
}

void QtSite::mouseReleaseEvent(QMouseEvent* event) {
  view::MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mouseReleaseEvent(event);
  const view::Point at = toPoint(*event);
  events_->serve([this, at, button] { host_->mouseRelease(at, button); });
}

}  // namespace kel::ui::qt
