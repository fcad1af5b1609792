#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// A place in a text: line and column from 1, the column counted in characters (code points).
struct TextPosition {
  int line = 1;
  int column = 1;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// A multi-line text that a person edits, shown with its line numbers. The text is UTF-8 with
// "\n" between lines, whatever the toolkit uses. Its change event comes when a person changes the
// text or moves the cursor; the program's own setText and setCursor raise no event.
class TextEditor final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::textEditor;

  explicit TextEditor(std::string name) : Component(std::move(name), kKind) {}

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text) {
    text_ = std::move(text);
    ++textRevision_;
    cursor_ = {};
    ++cursorRevision_;
    changed();
  }
  TextPosition cursor() const noexcept { return cursor_; }
  // Moves the cursor (and the view with it) and gives the text the focus.
  void setCursor(TextPosition at) {
    cursor_ = at;
    ++cursorRevision_;
    changed();
  }

  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }

  // Toolkit side. The revisions count the program's own changes, so that a peer takes the text
  // (or the cursor) again only when the program set it, not on every change it reported itself.
  std::uint64_t textRevision() const noexcept { return textRevision_; }
  std::uint64_t cursorRevision() const noexcept { return cursorRevision_; }
  // A person changed the text; the cursor is where it is now.
  void edited(std::string text, TextPosition cursor, EventDispatcher& events) {
    text_ = std::move(text);
    cursor_ = cursor;
    events.deliver(onChange_);
  }
  // A person moved the cursor without changing the text.
  void moved(TextPosition cursor, EventDispatcher& events) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    events.deliver(onChange_);
  }

 private:
  std::string text_;
  TextPosition cursor_;
  std::uint64_t textRevision_ = 0;
  std::uint64_t cursorRevision_ = 0;
  Handler onChange_;
};

}  // namespace kel::ui
