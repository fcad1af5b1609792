#pragma once

#include <string_view>

#include "platform/ui/component.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// How much room a line of text takes in a font, as the toolkit renders it.
class TextMetrics {
 public:
  virtual view::Size measureText(const Font& font, std::string_view utf8) const = 0;

 protected:
  ~TextMetrics() = default;
};

}  // namespace kel::ui
