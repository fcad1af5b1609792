#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_editor.h"

namespace kel::ui::qt {

// A plain-text editor with its line numbers in a margin beside the text.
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

}  // namespace kel::ui::qt
