#include "platform/ui/qt/qt_commands.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include "platform/ui/qt/qt_convert.h"

namespace kel::ui::qt {

void QtCommands::add(Command& command) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the window owns its actions
  auto* action = new QAction(toQString(command.menuText()), window_);
  action->setObjectName(toQString(command.name()));
  if (!command.shortcut().empty()) {
    action->setShortcut(QKeySequence(toQString(command.shortcut()), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  EventDispatcher* events = events_;
  QObject::connect(action, &QAction::triggered, action,
                   [&command, events] { command.invoke(*events); });
  window_->addAction(action);
  if (!command.menuText().empty()) menu_.push_back(&command);
}

bool QtCommands::contextMenu(QPoint local, QPoint globalAt) {
  if (menu_.empty()) return false;
  const QWidget* under = window_->childAt(local);
  // Frames and labels are the window's empty part too; a control keeps its own menu, if any.
  for (const QWidget* w = under; w && w != window_; w = w->parentWidget())
    if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QGroupBox*>(w)) return false;
  // A popup rather than exec(): the loop goes on as it does for every box of the program.
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): it deletes itself when closed
  auto* menu = new QMenu(window_);
  menu->setObjectName(QStringLiteral("ContextMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : window_->actions())
    if (!action->text().isEmpty()) menu->addAction(action);
  menu->popup(globalAt);
  return true;
}

}  // namespace kel::ui::qt
