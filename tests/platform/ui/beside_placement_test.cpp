#include "platform/ui/beside_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using kel::ui::liesOnAScreen;
using kel::ui::parsePlace;
using kel::ui::placeBeside;
using kel::ui::placeText;
using kel::view::Rect;
using kel::view::Size;

constexpr Rect kForm1{212, 107, 544, 375};    // the main window as defined
constexpr Rect kButtons{252, 147, 236, 274};  // its buttons, framed
constexpr Size kPreferred{880, 630};          // the panel as defined
constexpr Size kMinimum{528, 539};

// The comparisons are strict, so rectangles that share an edge do not meet: a window at left 756
// is clear of an owner that ends at 212 + 544 = 756.
bool meet(Rect a, Rect b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}
// Here shared edges are allowed, so a window may fill the screen to its border.
bool inside(Rect inner, Rect outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

TEST(BesidePlacement, TheWindowLiesBesideTheOwnerOrAtLeastClearOfItsButtons) {
  struct Case {
    const char* what;
    Rect owner;
    Rect keepClear;
    Rect screen;
    Rect want;
    bool coversOwner;
  } cases[] = {
      {"1920 x 1080: right of the main window, as large as defined",
       kForm1,
       kButtons,
       {0, 0, 1920, 1080},
       {756, 107, 880, 630},
       false},
      {"a main window at the screen's right edge: left of it",
       {1300, 100, 544, 375},
       {1340, 140, 236, 274},
       {0, 0, 1920, 1080},
       {420, 100, 880, 630},
       false},
      {"a screen with its work area below a top bar, room only below the main window",
       {100, 30, 544, 375},
       {140, 70, 236, 274},
       {0, 24, 800, 1000},
       {0, 405, 800, 619},
       false},
      {"1024 x 768: right of the buttons, over some of the main window but none of its buttons",
       kForm1,
       kButtons,
       {0, 0, 1024, 768},
       {488, 138, 536, 630},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the last case the owner ends at 756 and leaves 1024 - 756 = 268, less than the minimum
    // width of 528. The buttons end at 252 + 236 = 488 and leave 536, which is enough. The full
    // height of 630 fits once the top is at 768 - 630 = 138.
    const Rect place = placeBeside(c.owner, c.keepClear, kPreferred, kMinimum, c.screen);
    EXPECT_EQ(place, c.want) << place.left << "," << place.top << " " << place.width << "x"
                             << place.height;
    EXPECT_TRUE(inside(place, c.screen)) << "wholly on the screen";
    EXPECT_FALSE(meet(place, c.keepClear)) << "no button covered";
    EXPECT_EQ(meet(place, c.owner), c.coversOwner);
    EXPECT_GE(place.width, kMinimum.width);
    EXPECT_GE(place.height, kMinimum.height);
  }
}

TEST(BesidePlacement, OnAScreenTooSmallForEitherItIsAsLargeAsFitsButNoSmallerThanTheMinimum) {
  const Rect screen{0, 0, 640, 480};
  const Rect place =
      placeBeside({20, 20, 544, 375}, {60, 60, 236, 274}, kPreferred, kMinimum, screen);
  // Right of the buttons, which end at 296, 344 are left, too few for the minimum of 528. The
  // width is therefore cut from 880 to the screen's 640, while the height stops at 539 although
  // the screen has 480.
  EXPECT_EQ(place.width, 640) << "the screen's width";
  EXPECT_EQ(place.height, kMinimum.height) << "more than the screen's height, never less";
  // The bottom cannot fit, but the top left corner must still be on the screen.
  EXPECT_TRUE(screen.contains({place.left, place.top}));
}

TEST(BesidePlacement, APlaceIsKeptAsTextAndReadBackOnlyWhenItIsOne) {
  EXPECT_EQ(placeText({-8, 20, 880, 630}), "-8,20,880,630");
  // A negative position is valid, unlike a negative size.
  EXPECT_EQ(parsePlace(placeText({-8, 20, 880, 630})), (Rect{-8, 20, 880, 630}));
  // A place is exactly four whole numbers parted by commas, without blanks, with a width and
  // height above zero and each within the range of an int, which 99999999999 exceeds where int has
  // 32 bits.
  for (const char* text : {"", "1,2,3", "1,2,3,4,", "1,2,3,4,5", "a,b,c,d", "1, 2,3,4", "1,2,0,4",
                           "1,2,3,-4", "1,2,99999999999,4"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parsePlace(text), std::nullopt);
  }
}

// A saved place is used only where it lies wholly on a screen, and so fits it: one a settings file
// gives as anything else (far off, too large, numbers at the end of their range) is not.
TEST(BesidePlacement, APlaceLiesOnAScreenOnlyWhollyOnOne) {
  const std::vector<Rect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 984}};
  struct Case {
    const char* name;
    Rect place;
    bool lies;
  };
  const int most = std::numeric_limits<int>::max();
  const int least = std::numeric_limits<int>::min();
  const Case cases[] = {
      {"on the first", {100, 100, 880, 630}, true},
      {"on the second", {2000, 50, 880, 630}, true},
      {"filling the first", {0, 0, 1920, 1040}, true},
      {"across both", {1500, 100, 880, 630}, false},
      {"far off", {40000, 30000, 880, 630}, false},
      {"left of every screen", {-900, 100, 880, 630}, false},
      {"larger than any", {0, 0, 100000, 100000}, false},
      {"at the end of the numbers", {most, most, most, most}, false},
      {"from the start of the numbers", {least, least, most, most}, false},
      {"no size", {10, 10, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(liesOnAScreen(c.place, screens), c.lies);
  }
  EXPECT_FALSE(liesOnAScreen({100, 100, 880, 630}, {})) << "no screen known";
}

}  // namespace
