/*
 * Checks the pixel arithmetic of Rect: shared area, meeting, enclosing, containing a point, centre
 * and scaling. The first two tests hold a table of second rectangles against one fixed rectangle,
 * while the scaling test carries the previous part along a row to compare neighbouring edges. Each
 * loop sets a trace, so a failure names its case or size.
 */
#include "platform/view/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kel::view::Point;
using kel::view::Rect;
using kel::view::Size;

std::string text(Rect r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.width) + ", " + std::to_string(r.height) + "}";
}

// The right and bottom edges lie outside: rectangles side by side share no pixel.
TEST(Rect, TwoRectanglesMeetOnlyWhereTheyShareAPixel) {
  constexpr Rect a{10, 20, 30, 40};  // x 10..39, y 20..59
  struct Case {
    const char* why;
    Rect b;
    long long shared;
  } const cases[] = {
      {"itself", a, 1200},
      {"right beside it", {40, 20, 10, 40}, 0},
      {"right below it", {10, 60, 30, 10}, 0},
      {"corner to corner", {40, 60, 5, 5}, 0},
      {"one column in", {39, 0, 10, 100}, 40},
      {"one pixel of its corner", {39, 59, 5, 5}, 1},
      {"inside it", {15, 25, 4, 5}, 20},
      {"around it", {0, 0, 100, 100}, 1200},
      {"empty, in its middle", {20, 30, 0, 5}, 0},
      {"left of and above it", {-10, -10, 15, 25}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // For "one column in" the shared pixels are x 39 and y 20 to 59, so 1 times 40 gives 40. The
    // row left of and above guards the sign: both spans come to -5 there, and multiplying them
    // unclamped would report 25 shared pixels.
    EXPECT_EQ(a.overlap(c.b), c.shared);
    EXPECT_EQ(c.b.overlap(a), c.shared);
    EXPECT_EQ(a.meets(c.b), c.shared > 0);
  }
}

TEST(Rect, ARectangleEnclosesAnotherWhenEveryPixelOfItIsItsOwn) {
  constexpr Rect outer{0, 0, 100, 50};
  struct Case {
    const char* why;
    Rect inner;
    bool contained;
  } const cases[] = {
      {"itself", outer, true},
      {"at its bottom-right corner", {90, 40, 10, 10}, true},
      {"one pixel out to the right", {91, 40, 10, 10}, false},
      {"one pixel out below", {90, 41, 10, 10}, false},
      {"one pixel out to the left", {-1, 0, 10, 10}, false},
      {"one pixel out above", {0, -1, 10, 10}, false},
      {"larger", {0, 0, 101, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The far edges are compared as exclusive bounds: 90 + 10 = 100 just fits in a width of 100,
    // while 91 + 10 = 101 does not.
    EXPECT_EQ(outer.encloses(c.inner), c.contained);
  }
  EXPECT_TRUE(outer.contains(Point{99, 49}));
  EXPECT_FALSE(outer.contains(Point{100, 49})) << "the right edge lies outside";
  // Odd sizes round down: half of 31 is taken as 15, giving x 25, and half of 41 as 20, giving y
  // 40.
  EXPECT_EQ((Rect{10, 20, 31, 41}.centre()), (Point{25, 40}));
}

// Parts of a design that meet edge to edge (a row of boxes across a face) still meet once drawn
// at another size, with no gap and no overlap, and the whole design fills the whole target.
TEST(Rect, ScaledRectanglesKeepTheirSharedEdgesAtEverySize) {
  constexpr Size design{73, 65};
  const Rect row[] = {{0, 0, 21, 65}, {21, 0, 24, 65}, {45, 0, 28, 65}};
  for (const Size to :
       {Size{73, 65}, Size{146, 130}, Size{100, 70}, Size{37, 29}, Size{360, 220}}) {
    SCOPED_TRACE(std::to_string(to.width) + "x" + std::to_string(to.height));
    // Zero wide at x 0, so the first part is held to start at the target's left edge by the same
    // check that joins the later parts.
    Rect previous{0, 0, 0, 0};
    for (const Rect& part : row) {
      const Rect scaled = part.scaled(design, to);
      SCOPED_TRACE(text(scaled));
      // Both neighbours must round a shared edge alike. At 100 wide the design's x 21 falls at
      // about 28.77, and rounding left and width separately could put the two sides on different
      // pixels.
      EXPECT_EQ(scaled.left, previous.right());
      EXPECT_EQ(scaled.overlap(previous), 0);
      EXPECT_EQ(scaled.height, to.height);
      previous = scaled;
    }
    EXPECT_EQ(previous.right(), to.width);
    EXPECT_EQ((Rect{0, 0, design.width, design.height}.scaled(design, to)),
              (Rect{0, 0, to.width, to.height}));
  }
  EXPECT_EQ((Rect{2, 17, 21, 21}.scaled(design, design)), (Rect{2, 17, 21, 21}));
  EXPECT_EQ((Rect{2, 17, 21, 21}.scaled(design, {146, 130})), (Rect{4, 34, 42, 42}));
}

}  // namespace
