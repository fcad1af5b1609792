#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui {

// One line of text a person types (what to find, say). Its change event comes when a person
// changes the text; Enter in it is an event of its own; the program's setText raises none.
class TextField final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::textField;

  explicit TextField(std::string name) : Component(std::move(name), kKind) {}

  // What screen readers call it: the row's caption, or else the component's name.
  const std::string& accessibleName() const noexcept {
    return Component::accessibleName().empty() ? name() : Component::accessibleName();
  }

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text) {
    text_ = std::move(text);
    ++textRevision_;
    changed();
  }
  // Gives the field the focus, with its text selected to be typed over.
  void focus() {
    ++focusRevision_;
    changed();
  }

  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }
  const Handler& onEnter() const noexcept { return onEnter_; }
  void setOnEnter(Handler handler) { onEnter_ = std::move(handler); }

  // Toolkit side: the revisions count the program's own changes (see TextEditor).
  std::uint64_t textRevision() const noexcept { return textRevision_; }
  std::uint64_t focusRevision() const noexcept { return focusRevision_; }
  void edited(std::string text, EventDispatcher& events) {
    if (text == text_) return;
    text_ = std::move(text);
    events.deliver(onChange_);
  }
  void entered(EventDispatcher& events) const { events.deliver(onEnter_); }

 private:
  std::string text_;
  std::uint64_t textRevision_ = 0;
  std::uint64_t focusRevision_ = 0;
  Handler onChange_;
  Handler onEnter_;
};

}  // namespace kel::ui
