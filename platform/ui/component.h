#pragma once

#include <string>

#include "platform/view/geometry.h"

namespace kel::ui {

class Label;

enum class ComponentKind {
  label,
  groupBox,
  button,
  controlHost,
  timer,
  slider,      // a value in a range, set by dragging or by the arrow keys
  toggle,      // a check box: on or off
  holdButton,  // a push button that is down while the mouse or Space holds it
  canvas,      // a painted area with its own keys and its text for screen readers
  textList,    // a read-only list of lines
  textEditor,  // a multi-line text a person edits, with its line numbers beside it
  textField,   // one line of text a person types
  command,     // no part of its own: a keyboard shortcut and a context-menu item of its window
};

struct Font {
  std::string family;
  int pixelHeight = 0;
  friend bool operator==(const Font&, const Font&) = default;
};

// The toolkit's side of a component: told when the component's state changed, it reads the
// component again and shows what it reads.
class ComponentPeer {
 public:
  virtual void changed() = 0;

 protected:
  ~ComponentPeer() = default;
};

// What every component of a form has: a name, a place and size on its form, a font and a
// place in the tab order (-1: not a tab stop). Components are created in definition order and
// later ones lie above earlier ones.
class Component {
 public:
  Component(std::string name, ComponentKind kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const noexcept { return name_; }
  ComponentKind kind() const noexcept { return kind_; }

  view::Rect bounds() const noexcept { return bounds_; }
  void setBounds(view::Rect bounds) {
    bounds_ = bounds;
    changed();
  }
  const Font& font() const noexcept { return font_; }
  void setFont(Font font) {
    font_ = std::move(font);
    changed();
  }
  int tabOrder() const noexcept { return tabOrder_; }
  void setTabOrder(int order) noexcept { tabOrder_ = order; }
  // A disabled component is shown greyed and takes no input.
  bool enabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed();
  }
  // A hidden component is not shown, takes no input and is skipped by the tab key.
  bool visible() const noexcept { return visible_; }
  void setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    changed();
  }
  // What screen readers call the component and say its value is, where its caption or number
  // does not tell it apart (three buttons all "Press", a slider's step that stands for a speed).
  // Empty: the toolkit's own, from the caption or the number.
  const std::string& accessibleName() const noexcept { return accessibleName_; }
  void setAccessibleName(std::string name) {
    if (accessibleName_ == name) return;
    accessibleName_ = std::move(name);
    changed();
  }
  const std::string& accessibleValue() const noexcept { return accessibleValue_; }
  void setAccessibleValue(std::string value) {
    if (accessibleValue_ == value) return;
    accessibleValue_ = std::move(value);
    changed();
  }

  // The label whose caption names this component for readers, tied to it as its label (a
  // reading beside "Sensor1"), so that the component itself may say what it shows; none: the
  // component's own name tells it apart.
  const Label* labelledBy() const noexcept { return labelledBy_; }
  void setLabelledBy(const Label* label) noexcept { labelledBy_ = label; }

  // What the component says when the mouse rests on it; empty: nothing.
  const std::string& toolTip() const noexcept { return toolTip_; }
  void setToolTip(std::string text) {
    if (toolTip_ == text) return;
    toolTip_ = std::move(text);
    changed();
  }

  // Toolkit side: at most one peer; the toolkit detaches (null) before the peer goes away.
  void setPeer(ComponentPeer* peer) noexcept { peer_ = peer; }

 protected:
  void changed() {
    if (peer_) peer_->changed();
  }

 private:
  std::string name_;
  ComponentKind kind_;
  view::Rect bounds_;
  Font font_;
  int tabOrder_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  std::string accessibleName_;
  std::string accessibleValue_;
  std::string toolTip_;
  const Label* labelledBy_ = nullptr;  // not owned: a component of the same form
  ComponentPeer* peer_ = nullptr;      // not owned
};

}  // namespace kel::ui
