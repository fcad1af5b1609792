#include "platform/view/scaled_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A view painted through a ScaledPainter shows that much larger, its text too, and what meets in
// its own pixels still meets.
namespace {

using kel::view::Color;
using kel::view::Point;
using kel::view::Rect;

struct Drawn : kel::view::Painter {
  std::vector<Rect> rects;
  std::vector<int> heights;
  std::vector<Point> points;
  void fillRect(Rect area, Color) override { rects.push_back(area); }
  void frameRect(Rect area, Color) override { rects.push_back(area); }
  void line(Point from, Point to, Color) override { points.insert(points.end(), {from, to}); }
  void text(Rect area, std::string_view, Color, int pixelHeight, kel::view::TextAlign) override {
    rects.push_back(area);
    heights.push_back(pixelHeight);
  }
};

TEST(ScaledPainter, DrawsEverythingThatMuchLargerAndWhatMeetsStillMeets) {
  Drawn target;
  kel::view::ScaledPainter painter(target, 150);
  painter.fillRect({0, 0, 3, 3}, {});
  painter.frameRect({3, 0, 3, 3}, {});  // beside the first, sharing its edge
  painter.line({2, 4}, {10, 4}, {});
  painter.text({0, 10, 100, 20}, "live 4.250 s", {}, 10, kel::view::TextAlign::left);
  painter.text({0, 30, 10, 1}, "tiny", {}, 0, kel::view::TextAlign::left);
  EXPECT_EQ(target.rects[0], (Rect{0, 0, 4, 4}));
  EXPECT_EQ(target.rects[1], (Rect{4, 0, 5, 4}));
  EXPECT_EQ(target.rects[0].right(), target.rects[1].left) << "side by side, no gap, no overlap";
  EXPECT_EQ(target.points, (std::vector<Point>{{3, 6}, {15, 6}}));
  EXPECT_EQ(target.rects[2], (Rect{0, 15, 150, 30}));
  EXPECT_EQ(target.heights, (std::vector<int>{15, 1})) << "text that large, never below a pixel";
}

}  // namespace
