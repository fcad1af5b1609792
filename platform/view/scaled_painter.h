#pragma once

#include <algorithm>
#include <string_view>

#include "platform/view/painter.h"

namespace kel::view {

// A painter that draws what it is handed `percent` as large on another, text included: a view
// that paints at its own size shows zoomed. Edges are scaled, not sizes, as Rect::scaled does,
// so that what meets still meets.
class ScaledPainter final : public Painter {
 public:
  ScaledPainter(Painter& target, int percent) : target_(target), percent_(percent) {}

  void fillRect(Rect area, Color color) override { target_.fillRect(scaled(area), color); }
  void frameRect(Rect area, Color color) override { target_.frameRect(scaled(area), color); }
  void line(Point from, Point to, Color color) override {
    target_.line(scaled(from), scaled(to), color);
  }
  void text(Rect area, std::string_view utf8, Color color, int pixelHeight,
            TextAlign align) override {
    target_.text(scaled(area), utf8, color, std::max(1, at(pixelHeight)), align);
  }

 private:
  int at(int v) const { return static_cast<int>(static_cast<long long>(v) * percent_ / 100); }
  Point scaled(Point p) const { return {at(p.x), at(p.y)}; }
  Rect scaled(Rect r) const {
    return {at(r.left), at(r.top), at(r.right()) - at(r.left), at(r.bottom()) - at(r.top)};
  }

  Painter& target_;
  int percent_;
};

}  // namespace kel::view
