/*
 * Shows sliders, toggles, hold buttons, canvases and text lists as Qt widgets and carries a
 * person's input back to them. State flows one way through changed(), which reads the component
 * into the widget; input flows the other way, from Qt signals or event handlers to the component,
 * with the dispatcher passed along. Each constructor fills the widget with changed() before it
 * registers as the peer, and each destructor detaches, so a component must outlive its widget. The
 * slider and the toggle raise reading_ during a read, because Qt signals a change of value whoever
 * made it.
 */
#include "platform/ui/qt/qt_panel_components.h"

#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_painter.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

namespace {

// A key without a counterpart gives nullopt, which keyPressEvent takes as the sign to leave the
// key to Qt.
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

QtSlider::QtSlider(Slider& slider, EventDispatcher& events, QWidget* window)
    : QSlider(Qt::Horizontal, window), slider_(&slider) {
  setObjectName(toQString(slider.name()));
  setFocusPolicy(Qt::StrongFocus);
  speakSlider(*this, slider);
  // Every move a person makes, by mouse or keys, but not the program's own setValue.
  connect(this, &QSlider::valueChanged, this, [this, &events](int value) {
    // Without this guard a value read from the component would be reported back to it as a
    // person's move.
    if (!reading_) slider_->moved(value, events);
  });
  changed();
  slider_->setPeer(this);
}

QtSlider::~QtSlider() {
  slider_->setPeer(nullptr);
}

void QtSlider::changed() {
  // Raised before setRange as well as setValue: a narrower range can clamp the old value and so
  // emit valueChanged by itself.
  reading_ = true;
  place(*this, *slider_);
  // The range comes before the value, since Qt clamps a value to the range in force: with 0 to 10
  // still set, a new value of 50 would end as 10.
  setRange(slider_->minimum(), slider_->maximum());
  // A tenth of the range, but at least 1: 0 to 200 gives 20, while 0 to 5 gives 0 by integer
  // division and is raised to 1, so that Page Up and Page Down still move.
  setPageStep(std::max(1, (slider_->maximum() - slider_->minimum()) / 10));
  setValue(slider_->value());
  setAccessibleName(spokenName(*slider_, objectName()));
  reading_ = false;
}

QtToggle::QtToggle(Toggle& toggle, EventDispatcher& events, QWidget* window)
    : QCheckBox(window), toggle_(&toggle) {
  setObjectName(toQString(toggle.name()));
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QCheckBox::toggled, this, [this, &events](bool checked) {
    if (!reading_) toggle_->toggled(checked, events);
  });
  changed();
  toggle_->setPeer(this);
}

QtToggle::~QtToggle() {
  toggle_->setPeer(nullptr);
}

void QtToggle::changed() {
  reading_ = true;
  place(*this, *toggle_);
  setText(toQString(toggle_->caption()));
  // The caption is set first because text() is the fallback for the spoken name.
  setAccessibleName(spokenName(*toggle_, text()));
  // Emits toggled when the state differs, so it has to stay between the two writes of reading_.
  setChecked(toggle_->checked());
  reading_ = false;
}

QtHoldButton::QtHoldButton(HoldButton& button, EventDispatcher& events, QWidget* window)
    : QPushButton(window), button_(&button) {
  setObjectName(toQString(button.name()));
  setFocusPolicy(Qt::StrongFocus);
  // Qt reports the mouse and Space alike as pressed and released.
  connect(this, &QPushButton::pressed, this, [this, &events] { button_->pressed(true, events); });
  connect(this, &QPushButton::released, this, [this, &events] { button_->pressed(false, events); });
  changed();
  button_->setPeer(this);
}

QtHoldButton::~QtHoldButton() {
  button_->setPeer(nullptr);
}

// Needs no reading_ guard: nothing here presses or releases the button, so no signal comes back.
void QtHoldButton::changed() {
  place(*this, *button_);
  setText(toQString(button_->caption()));
  setAccessibleName(spokenName(*button_, text()));
}

QtCanvas::QtCanvas(Canvas& canvas, EventDispatcher& events, QWidget* window)
    : QWidget(window), canvas_(&canvas), events_(&events) {
  setObjectName(toQString(canvas.name()));
  setAccessibleName(objectName());
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt not to clear the background before a paint, so the canvas has to cover its whole area
  // itself or old pixels remain.
  setAttribute(Qt::WA_OpaquePaintEvent);
  changed();
  canvas_->setPeer(this);
}

QtCanvas::~QtCanvas() {
  canvas_->setPeer(nullptr);
}

void QtCanvas::changed() {
  place(*this, *canvas_);
  const QString text = toQString(canvas_->accessibleText());
  // Set only when the words differ, so that a change of the picture alone does not announce the
  // same description again.
  if (accessibleDescription() != text) setAccessibleDescription(text);
  update();
}

void QtCanvas::paintEvent(QPaintEvent*) {
  QPainter native(this);
  QtPainter painter(native, font());
  // The mark of the focus is drawn after the canvas has painted, or the picture would cover it.
  events_->serve([this, &painter] { canvas_->paint(painter); });
  if (hasFocus()) paintFocusMark(native, *this);
}

void QtCanvas::keyPressEvent(QKeyEvent* event) {
  const auto key = canvasKey(event->key());
  // A key the canvas does not take goes to QWidget, which ignores it, so that it can travel on to
  // the parent.
  if (!key || !canvas_->takesKeys()) return QWidget::keyPressEvent(event);
  canvas_->key(*key, *events_);
}

void QtCanvas::wheelEvent(QWheelEvent* event) {
  if (!canvas_->takesWheel()) return QWidget::wheelEvent(event);
  // A wheel turns in notches of 120; a touchpad sends less at a time, which adds up here.
  wheelRest_ += event->angleDelta().y();
  // Division rounds toward zero, so both directions work alike: three deltas of 50 make 150, which
  // is 1 notch with 30 left over; -150 gives -1 with -30 left.
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches != 0) {
    canvas_->wheel(notches, (event->modifiers() & Qt::ControlModifier) != 0, *events_);
  }
  // Accepted even when no full notch is reached, so that the parent does not scroll on the small
  // steps being collected.
  event->accept();
}

void QtCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::press, {at.x(), at.y()}, *events_);
}

void QtCanvas::mouseMoveEvent(QMouseEvent* event) {
  // A move event is caused by no button, so the held ones are read from buttons() rather than
  // button().
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::drag, {at.x(), at.y()}, *events_);
}

void QtCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  canvas_->mouse(CanvasMouse::release, {at.x(), at.y()}, *events_);
}

QtTextList::QtTextList(TextList& list, EventDispatcher& events, QWidget* window)
    : QListWidget(window), list_(&list) {
  setObjectName(toQString(list.name()));
  setAccessibleName(toQString(list.accessibleName()));
  // A click, or Enter (and a double-click) on an item.
  const auto activate = [this, &events](const QListWidgetItem* item) {
    list_->activate(row(item), events);
  };
  connect(this, &QListWidget::itemClicked, this, activate);
  connect(this, &QListWidget::itemActivated, this, activate);
  setFocusPolicy(Qt::StrongFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  changed();
  list_->setPeer(this);
}

QtTextList::~QtTextList() {
  list_->setPeer(nullptr);
}

void QtTextList::changed() {
  place(*this, *list_);
  const auto& lines = list_->lines();
  // Rewritten in place, so that a reader's position in the list survives an update.
  while (count() > static_cast<int>(lines.size())) delete takeItem(count() - 1);
  // Surplus rows are gone by now, so an index below count() is an existing row to update and a
  // higher one is appended.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString text = toQString(lines[i]);
    if (static_cast<int>(i) < count()) {
      if (item(static_cast<int>(i))->text() != text) item(static_cast<int>(i))->setText(text);
    } else {
      addItem(text);
    }
  }
}

}  // namespace kel::ui::qt
