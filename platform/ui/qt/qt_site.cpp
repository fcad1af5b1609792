#include "platform/ui/qt/qt_site.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "platform/text/translate.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_painter.h"
#include "platform/ui/qt/qt_spoken.h"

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

// The action's name, as readers and scripts ask for it; a reader says it in the user's language.
const QString kOpenAction = QStringLiteral("Open panel");

// What screen readers see of a site: Qt's own view of a widget, plus the action that opens the
// hosted control.
class AccessibleSite final : public QAccessibleWidget {
 public:
  explicit AccessibleSite(QtSite* site)
      : QAccessibleWidget(site, QAccessible::Client), site_(site) {}

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << kOpenAction;
  }
  void doAction(const QString& name) override {
    if (name == kOpenAction) {
      site_->requestOpen();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
  QString localizedActionName(const QString& name) const override {
    // TRANSLATORS: what a screen reader offers to do with the brick on the main window.
    if (name == kOpenAction) return toQString(text::tr("Open panel"));
    return QAccessibleWidget::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == kOpenAction) return toQString(text::tr("Opens the brick's panel."));
    return QAccessibleWidget::localizedActionDescription(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == kOpenAction) return {QStringLiteral("Return"), QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  QtSite* site_;
};

}  // namespace

QtSite::QtSite(ControlHost& host, EventDispatcher& events, QWidget* window)
    : QWidget(window), host_(&host), events_(&events) {
  setObjectName(toQString(host.name()));
  setGeometry(toQRect(host.bounds()));
  setFont(toQFont(host.font()));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(spokenName(host, toQString(host.name())));
  // Registered at once rather than through a factory: Qt's own factory for widgets answers first
  // for a widget class of no meta-object of its own. Qt's cache owns the interface and drops it
  // with the widget.
  QAccessible::registerAccessibleInterface(
      new AccessibleSite(this));  // NOLINT(cppcoreguidelines-owning-memory)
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
  if (hasFocus()) paintFocusMark(native, *this);
}

void QtSite::mousePressEvent(QMouseEvent* event) {
  view::MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mousePressEvent(event);
  const view::Point at = toPoint(*event);
  events_->serve([this, at, button] { host_->mousePress(at, button); });
}

void QtSite::mouseDoubleClickEvent(QMouseEvent* event) {
  // Comes in place of the double-click's second press: the control takes it as one more press
  // where a click acts, and opens only where a click does nothing.
  view::MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mouseDoubleClickEvent(event);
  const view::Point at = toPoint(*event);
  events_->serve([this, at, button] { host_->mouseDoubleClick(at, button); });
}

void QtSite::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) requestOpen();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void QtSite::requestOpen() {
  events_->serve([this] { host_->open(); });
}

void QtSite::mouseReleaseEvent(QMouseEvent* event) {
  view::MouseButton button{};
  if (!toButton(event->button(), button)) return QWidget::mouseReleaseEvent(event);
  const view::Point at = toPoint(*event);
  events_->serve([this, at, button] { host_->mouseRelease(at, button); });
}

}  // namespace kel::ui::qt
