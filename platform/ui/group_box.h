#pragma once

#include <string>

#include "platform/ui/component.h"

namespace kel::ui {

// A framed box with a caption. It only groups visually: components that lie in it are still
// children of the form.
class GroupBox final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::groupBox;

  explicit GroupBox(std::string name) : Component(std::move(name), kKind) {}

  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
  }

 private:
  std::string caption_;
};

}  // namespace kel::ui
