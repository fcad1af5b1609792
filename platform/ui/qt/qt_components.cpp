#include "platform/ui/qt/qt_components.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_spoken.h"

namespace kel::ui::qt {

QtButton::QtButton(Button& button, EventDispatcher& events, QWidget* window)
    : QPushButton(window), button_(&button), events_(&events) {
  setObjectName(toQString(button.name()));
  // Outside a dialog Qt presses a focused button only on Space; Enter should do it too.
  setAutoDefault(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this,
          [this, &events] { events.deliver(button_->onClick()); });
  changed();
  button_->setPeer(this);
}

QtButton::~QtButton() {
  button_->setPeer(nullptr);
}

void QtButton::changed() {
  place(*this, *button_);
  setText(toQString(button_->caption()));
  setAccessibleName(spokenName(*button_, text()));
  if (menuShown_ != button_->menu()) showMenu();
}

void QtButton::showMenu() {
  menuShown_ = button_->menu();
  if (QMenu* had = menu()) {
    setMenu(nullptr);
    had->deleteLater();
  }
  if (menuShown_.empty()) return;
  // A pressed button with a menu opens it (Qt's own, which screen readers hear as one).
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the button owns its menu
  auto* items = new QMenu(this);
  items->setObjectName(objectName() + QStringLiteral("Menu"));
  for (std::size_t i = 0; i < menuShown_.size(); ++i) {
    const std::string& item = menuShown_[i];
    const auto tab = item.find('\t');
    QAction* action = items->addAction(toQString(item.substr(0, tab)));
    if (tab != std::string::npos)
      action->setShortcut(
          QKeySequence(toQString(item.substr(tab + 1)), QKeySequence::PortableText));
    // Shown beside the item only: the window's own command has the key.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, i] { button_->chose(i, *events_); });
  }
  setMenu(items);
}

QtLabel::QtLabel(Label& label, QWidget* window) : QLabel(window), label_(&label) {
  setObjectName(toQString(label.name()));
  // A value from the brick is shown as it is, never read as markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  changed();
  label_->setPeer(this);
}

QtLabel::~QtLabel() {
  label_->setPeer(nullptr);
}

void QtLabel::changed() {
  place(*this, *label_);
  if (wordWrap() != label_->wraps()) setWordWrap(label_->wraps());
  const QString shown = toQString(label_->text());
  if (shown != text()) {
    const QString before = text();
    setText(shown);
    // A reader that follows the text (a reading every 200 ms) is told what it became.
    if (QAccessible::isActive()) {
      QAccessibleTextUpdateEvent update(this, 0, before, shown);
      QAccessible::updateAccessibility(&update);
    }
  }
  setAccessibleName(spokenName(*label_, text()));
}

QtGroupBox::QtGroupBox(GroupBox& box, QWidget* window) : QGroupBox(window), box_(&box) {
  setObjectName(toQString(box.name()));
  setFocusPolicy(Qt::NoFocus);
  changed();
  box_->setPeer(this);
}

QtGroupBox::~QtGroupBox() {
  box_->setPeer(nullptr);
}

void QtGroupBox::changed() {
  place(*this, *box_);
  setTitle(toQString(box_->caption()));
  setAccessibleName(title());
}

QtTimer::QtTimer(Timer& timer, EventDispatcher& events) : timer_(&timer) {
  native_.setObjectName(toQString(timer.name()));
  QObject::connect(&native_, &QTimer::timeout,
                   [this, &events] { events.deliver(timer_->onTimer()); });
  changed();
  timer_->setPeer(this);
}

QtTimer::~QtTimer() {
  timer_->setPeer(nullptr);
}

void QtTimer::changed() {
  if (!timer_->running()) {
    native_.stop();
    return;
  }
  const auto interval = static_cast<int>(timer_->interval().count());
  // Restarting a running QTimer would shift its rhythm; only a new interval does that.
  if (native_.isActive() && native_.interval() == interval) return;
  native_.start(interval);
}

}  // namespace kel::ui::qt
