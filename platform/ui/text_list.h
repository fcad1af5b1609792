#pragma once

#include <string>
#include <vector>

#include "platform/ui/component.h"

namespace kel::ui {

// A read-only list of lines, one item each, that a person can move through with the keys.
class TextList final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::textList;

  explicit TextList(std::string name) : Component(std::move(name), kKind) {}

  const std::vector<std::string>& lines() const noexcept { return lines_; }
  void setLines(std::vector<std::string> lines) {
    if (lines == lines_) return;
    lines_ = std::move(lines);
    changed();
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace kel::ui
