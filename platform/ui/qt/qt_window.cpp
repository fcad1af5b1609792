#include "platform/ui/qt/qt_window.h"

#include <QBuffer>
#include <QByteArray>
#include <QCloseEvent>
#include <QImageWriter>
#include <QScreen>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error/error.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_peer_classes.h"
#include "platform/ui/screen_placement.h"

namespace kel::ui::qt {

QtFormWindow::QtFormWindow(Form& form, EventDispatcher& events,
                           std::function<void(QtFormWindow&)> closed)
    : outer_(form.bounds().width, form.bounds().height),
      form_(&form),
      events_(&events),
      commands_(*this, events),
      closed_(std::move(closed)) {
  setObjectName(toQString(form.name()));
  setWindowTitle(toQString(form.caption()));
  setAccessibleName(windowTitle());
  setFont(toQFont(form.font()));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  // The definition gives the outer size; until the frame is known it stands for the inside.
  move(form.bounds().left, form.bounds().top);
  resize(outer_);
  const view::Size smallest = form.minimumSize();
  if (smallest.width > 0 && smallest.height > 0) setMinimumSize(smallest.width, smallest.height);
  build(form, events);
  tieLabels(form);
  chainTabs(form);
}

QtFormWindow::~QtFormWindow() {
  // Timers first, while the widgets (and everything a handler might touch) still exist.
  timers_.clear();
}

void QtFormWindow::build(Form& form, EventDispatcher& events) {
  QtPeerContext context{this, events, timers_, &commands_};
  for (const auto& component : form.components()) makePeer(qtPeerClasses(), *component, context);
}

// Qt's accessibility reads a label's buddy as the component it labels, and the label as the
// buddy's: both ends of the relation a reader follows. A caption has no mnemonic, so the buddy
// takes no shortcut.
void QtFormWindow::tieLabels(Form& form) {
  for (const auto& component : form.components()) {
    const Label* label = component->labelledBy();
    if (!label) continue;
    auto* caption = findChild<QLabel*>(toQString(label->name()), Qt::FindDirectChildrenOnly);
    auto* labelled = findChild<QWidget*>(toQString(component->name()), Qt::FindDirectChildrenOnly);
    if (caption && labelled) caption->setBuddy(labelled);
  }
}

void QtFormWindow::chainTabs(Form& form) {
  std::vector<const Component*> stops;
  for (const auto& component : form.components())
    if (component->tabOrder() >= 0) stops.push_back(component.get());
  std::sort(stops.begin(), stops.end(),
            [](const Component* a, const Component* b) { return a->tabOrder() < b->tabOrder(); });
  QWidget* previous = nullptr;
  for (const Component* stop : stops) {
    auto* widget = findChild<QWidget*>(toQString(stop->name()), Qt::FindDirectChildrenOnly);
    if (!widget) continue;
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

void QtFormWindow::show() {
  // On a screen smaller than the window its top-left corner, with the title bar and the
  // buttons, must stay where a person can reach it.
  if (const QScreen* where = screen()) {
    const view::Point at = keepOnScreen(view::Rect{x(), y(), outer_.width(), outer_.height()},
                                        fromQRect(where->availableGeometry()));
    move(at.x, at.y);
  }
  QWidget::show();
  raise();
  activateWindow();
}

view::Rect QtFormWindow::frame() const {
  if (!isVisible()) return {x(), y(), outer_.width(), outer_.height()};
  return fromQRect(frameGeometry());
}

view::Rect QtFormWindow::screenArea() const {
  const QScreen* where = screen();
  return where ? fromQRect(where->availableGeometry()) : frame();
}

void QtFormWindow::setFrame(view::Rect place) {
  const view::Point at = keepOnScreen(place, screenArea());
  outer_ = QSize(place.width, place.height);
  move(at.x, at.y);
  resize(outer_ - frameExtra());
}

QSize QtFormWindow::frameExtra() const {
  // Before the window manager has framed the window there is no frame to take off.
  return fitted_ ? frameGeometry().size() - geometry().size() : QSize(0, 0);
}

view::Size QtFormWindow::outerSize(view::Size inside) const {
  const QSize extra = frameExtra();
  return {inside.width + extra.width(), inside.height + extra.height()};
}

view::Point QtFormWindow::toScreen(view::Point inside) const {
  const QPoint at = mapToGlobal(QPoint(inside.x, inside.y));
  return {at.x(), at.y()};
}

void QtFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  form_->resized({width(), height()});
}

void QtFormWindow::captionChanged() {
  setWindowTitle(toQString(form_->caption()));
  setAccessibleName(windowTitle());
}

void QtFormWindow::saveImage(const std::string& path) {
  const auto failed = [&path](const std::string& why) {
    return kel::Error(
        Message("The window could not be saved as a picture to %1$s: %2$s.", path, why));
  };
  // Made in memory first: the file is then written whole or not at all, and what goes wrong on
  // its way to the disk comes back as the system's reason, not as the encoder's lines on
  // standard error.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "PNG");
  if (!writer.write(grab().toImage())) throw failed(writer.errorString().toStdString());
  try {
    file::saveFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  } catch (const file::SaveError& error) {
    throw failed(text::said(error));
  }
}

void QtFormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitFrame();
}

void QtFormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A window manager decorates the window after it is shown and moves it as it does.
  fitFrame();
}

void QtFormWindow::fitFrame() {
  if (fitted_) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isNull()) return;  // no frame (yet): the inside is the outer size
  fitted_ = true;
  resize(outer_ - frame);
}

void QtFormWindow::requestClose() {
  QWidget::close();
}

void QtFormWindow::minimumSizeChanged() {
  const view::Size smallest = form_->minimumSize();
  setMinimumSize(smallest.width, smallest.height);
}

void QtFormWindow::contextMenuEvent(QContextMenuEvent* event) {
  const QPoint local = event->reason() == QContextMenuEvent::Keyboard ? QPoint(8, 8) : event->pos();
  const QPoint global =
      event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(local) : event->globalPos();
  if (commands_.contextMenu(local, global)) return event->accept();
  QWidget::contextMenuEvent(event);
}

void QtFormWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  if (!form_->mayClose()) return event->ignore();
  events_->deliver(form_->onClose());
  if (closed_) closed_(*this);
}

}  // namespace kel::ui::qt
