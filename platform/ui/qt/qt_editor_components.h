#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_editor.h"

// The native parts of the components an editing window needs: a plain-text editor with its line
// numbers in a margin, and a window's commands as actions (shortcuts and context-menu items).
namespace kel::ui::qt {

class QtTextEditor final : public QPlainTextEdit, public ComponentPeer {
 public:
  QtTextEditor(TextEditor& editor, EventDispatcher& events, QWidget* window);
  ~QtTextEditor() override;
  void changed() override;

  // The margin's width for the current number of lines, and its painting.
  int marginWidth() const;
  void paintMargin(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TextPosition position() const;
  void fitMargin();

  TextEditor* editor_;
  EventDispatcher* events_;
  QWidget* margin_;  // owned by this widget (Qt's parent ownership)
  std::uint64_t textSeen_ = 0;
  std::uint64_t cursorSeen_ = 0;
  bool reading_ = false;  // set while the widget takes the component's text or cursor
};

// The commands of a window as actions on it: each shortcut works while the window is active, and
// the items with menu text make the context menu of the window's empty part.
class QtCommands {
 public:
  QtCommands(QWidget& window, EventDispatcher& events) : window_(&window), events_(&events) {}
  void add(Command& command);
  // Shows the context menu at `globalAt` when `local` is on none of the window's controls (only on
  // its empty part, a frame or a label); returns whether it did.
  bool contextMenu(QPoint local, QPoint globalAt);

 private:
  QWidget* window_;
  EventDispatcher* events_;
  std::vector<Command*> menu_;
};

}  // namespace kel::ui::qt
