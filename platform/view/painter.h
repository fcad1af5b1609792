#pragma once

#include <string_view>

#include "platform/view/geometry.h"

namespace kel::view {

enum class TextAlign { left, center, right };

// The small painting surface a control site lends its control. Coordinates are the control's
// own, (0, 0) at its top-left corner, in pixels at 96 dpi; the toolkit scales and clips.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void fillRect(Rect area, Color color) = 0;
  virtual void frameRect(Rect area, Color color) = 0;  // a one-pixel outline inside `area`
  virtual void line(Point from, Point to, Color color) = 0;
  // One line of UTF-8 text, vertically centred in `area`.
  virtual void text(Rect area, std::string_view utf8, Color color, int pixelHeight,
                    TextAlign align) = 0;
};

}  // namespace kel::view
