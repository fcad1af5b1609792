#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

class QPainter;
#include <cstdint>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_editor.h"

namespace kel::ui::qt {

class QtTextColours;

// A plain-text editor with its line numbers in a margin beside the text. Tab and Shift+Tab,
// Return and Backspace go to the component first (a code editor indents with them); Ctrl+Tab and
// Ctrl+Shift+Tab move the focus on. Undo and Redo are the component's; the lines are coloured
// as the component says, its marks underlined with a wave and marked in the margin, the caret's
// line marked behind the text and in the margin.
class QtTextEditor final : public QPlainTextEdit, public ComponentPeer {
 public:
  QtTextEditor(TextEditor& editor, EventDispatcher& events, QWidget* window);
  ~QtTextEditor() override;
  void changed() override;

  // The margin's width for the current number of lines, and its painting and tooltips.
  int marginWidth() const;
  void paintMargin(QPaintEvent* event);
  // A left press on the margin at `at` (in its own pixels): a click beside that line.
  void marginPressed(QPoint at);
  void marginToolTip(QHelpEvent* event);
  // The component's place of a cursor of this document, and back.
  TextPosition positionOf(const QTextCursor& cursor) const;
  QTextCursor cursorAt(TextPosition at) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool press(EditKey key);
  TextSelection selection() const;
  void takeEdit(const TextEdit& edit);
  void showSelection();
  void showMarks();
  void showColours();
  void fitMargin();
  void paintFlags(QPainter& painter, int line, int top, int height) const;

  TextEditor* editor_;
  EventDispatcher* events_;
  QWidget* margin_;         // owned by this widget (Qt's parent ownership)
  QtTextColours* colours_;  // owned by the document
  std::uint64_t textSeen_ = 0;
  std::uint64_t editSeen_ = 0;
  std::uint64_t selectionSeen_ = 0;
  std::uint64_t marksSeen_ = 0;
  std::uint64_t styleSeen_ = 0;
  int currentLine_ = -1;
  bool reading_ = false;  // set while the widget takes the component's text or selection
};

}  // namespace kel::ui::qt
