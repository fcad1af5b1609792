#pragma once

#include <algorithm>
#include <cstdint>

namespace kel::view {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(Size, Size) = default;
};

// Position and size in pixels at 96 dpi, relative to the parent's client area. The right and
// bottom edges lie just outside: a rectangle holds the pixels left <= x < right(), and two
// rectangles side by side share an edge but no pixel.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
  constexpr Point centre() const { return {left + width / 2, top + height / 2}; }

  constexpr bool contains(Point p) const {
    return p.x >= left && p.y >= top && p.x < right() && p.y < bottom();
  }
  // Every pixel of `inner` is one of this rectangle's.
  constexpr bool encloses(Rect inner) const {
    return inner.left >= left && inner.top >= top && inner.right() <= right() &&
           inner.bottom() <= bottom();
  }
  // The two share at least one pixel.
  constexpr bool meets(Rect other) const { return overlap(other) > 0; }
  // How many pixels the two share.
  constexpr long long overlap(Rect other) const {
    const long long w = std::min(right(), other.right()) - std::max(left, other.left);
    const long long h = std::min(bottom(), other.bottom()) - std::max(top, other.top);
    return w > 0 && h > 0 ? w * h : 0;
  }
  // This rectangle of a design `from` pixels large, on the same design drawn `to` large. Edges
  // are scaled, not sizes, so that rectangles that meet in the design still meet, and none
  // overlaps, whatever the rounding.
  constexpr Rect scaled(Size from, Size to) const {
    const auto x = [&](int v) { return v * to.width / from.width; };
    const auto y = [&](int v) { return v * to.height / from.height; };
    return {x(left), y(top), x(right()) - x(left), y(bottom()) - y(top)};
  }

  friend constexpr bool operator==(Rect, Rect) = default;
};

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace kel::view
