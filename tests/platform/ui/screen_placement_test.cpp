#include "platform/ui/screen_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using kel::ui::keepOnScreen;
using kel::ui::placeErrorBox;
using kel::view::Point;
using kel::view::Rect;
using kel::view::Size;

constexpr Rect kForm1{212, 107, 544, 375};  // the main window as defined
constexpr Size kBox{300, 120};

Rect boxAt(int slot, Rect main, Size box, Rect screen) {
  const Point at = placeErrorBox(slot, main, box, screen);
  return {at.x, at.y, box.width, box.height};
}

// Wherever the main window stands on a screen with room beside it, fifty boxes lie on that
// screen and none meets the main window; they cascade, so the newest never hides the one before.
TEST(ErrorBoxPlacement, BoxesLieBesideTheMainWindowOnItsScreenAndNeverOverIt) {
  struct Case {
    const char* why;
    Rect main;
    Rect screen;
  } const cases[] = {
      {"the defined place on a common screen", kForm1, {0, 0, 1920, 1080}},
      {"the defined place on 1024 x 768", kForm1, {0, 0, 1024, 768}},
      {"at the right edge: the boxes go left", {470, 100, 544, 375}, {0, 0, 1024, 768}},
      {"as wide as the screen: the boxes go below", {0, 0, 1024, 375}, {0, 0, 1024, 768}},
      {"at the bottom, full width: the boxes go above", {0, 390, 1024, 375}, {0, 0, 1024, 768}},
      {"on a second screen right of the first", {2100, 200, 544, 375}, {1920, 0, 1280, 1024}},
      {"on a screen above and left of the first",
       {-1200, -900, 544, 375},
       {-1280, -1024, 1280, 1024}},
      {"partly off its screen", {-100, -20, 544, 375}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::set<std::pair<int, int>> corners;
    for (int slot = 0; slot < 50; ++slot) {
      SCOPED_TRACE(slot);
      const Rect box = boxAt(slot, c.main, kBox, c.screen);
      EXPECT_TRUE(c.screen.encloses(box));
      EXPECT_FALSE(box.meets(c.main));
      corners.insert({box.left, box.top});
    }
    // The next box is always visibly apart from the one before.
    EXPECT_NE(boxAt(0, c.main, kBox, c.screen), boxAt(1, c.main, kBox, c.screen));
    EXPECT_GT(corners.size(), 3u);
  }
}

TEST(ErrorBoxPlacement, TheFirstBoxStandsAtTheMainWindowsRightEdgeAndTheCascadeStartsAgain) {
  const Rect screen{0, 0, 1920, 1080};
  const Rect first = boxAt(0, kForm1, kBox, screen);
  EXPECT_EQ(first.left, kForm1.left + kForm1.width + 8);
  EXPECT_EQ(first.top, kForm1.top);
  const Rect second = boxAt(1, kForm1, kBox, screen);
  EXPECT_EQ(second.left, first.left + 24);
  EXPECT_EQ(second.top, first.top + 24);
  // The cascade runs as far as the room goes, then begins again at the edge.
  int wrap = 1;
  while (boxAt(wrap, kForm1, kBox, screen) != first) ++wrap;
  EXPECT_GT(wrap, 10);
  EXPECT_EQ(boxAt(wrap + 1, kForm1, kBox, screen), second);
}

// A screen with no room beside the main window: the first box covers as little of the main
// window as a box can anywhere on the screen, and the short cascade from it stays on the screen
// with each box apart from the one before; one larger than the screen shows its top-left.
TEST(ErrorBoxPlacement, OnASmallScreenABoxCoversAsLittleAsFitsAndStaysOnTheScreen) {
  struct Case {
    const char* why;
    Rect main;
    Size box;
    Rect screen;
  } const cases[] = {
      {"640 x 480 with the defined window", {48, 52, 544, 375}, kBox, {0, 0, 640, 480}},
      {"the window fills the screen", {0, 0, 640, 480}, kBox, {0, 0, 640, 480}},
      {"a narrow gap on the right", {0, 0, 500, 480}, kBox, {0, 0, 640, 480}},
      {"off centre: a corner covers least", {60, 40, 500, 400}, kBox, {0, 0, 640, 480}},
      {"a screen with its own origin", {1990, 30, 560, 420}, kBox, {1920, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The least a box of this size can cover of the main window anywhere on the screen.
    long long least = c.main.overlap(c.main);
    for (int top = c.screen.top; top + c.box.height <= c.screen.bottom(); ++top) {
      for (int left = c.screen.left; left + c.box.width <= c.screen.right(); ++left)
        least = std::min(least, Rect{left, top, c.box.width, c.box.height}.overlap(c.main));
    }
    EXPECT_EQ(boxAt(0, c.main, c.box, c.screen).overlap(c.main), least)
        << "the first box covers as little as fits";
    for (int slot = 0; slot < 8; ++slot) {
      SCOPED_TRACE(slot);
      const Rect box = boxAt(slot, c.main, c.box, c.screen);
      EXPECT_TRUE(c.screen.encloses(box));
      EXPECT_NE(box, boxAt(slot + 1, c.main, c.box, c.screen)) << "the next one is seen apart";
    }
  }
  // Where part of the screen is free, the first box takes as much of it as it can.
  const Rect gap = boxAt(0, {0, 0, 500, 480}, kBox, {0, 0, 640, 480});
  EXPECT_EQ(gap.left, 640 - kBox.width);

  const Point huge = placeErrorBox(3, {0, 0, 300, 200}, {900, 700}, {10, 20, 640, 480});
  EXPECT_EQ(huge, (Point{10, 20}));
}

TEST(WindowPlacement, TheTopLeftCornerIsAlwaysOnTheScreenAndTheSizeNeverChanges) {
  struct Case {
    const char* why;
    Rect window;
    Rect screen;
    Point want;
  } const cases[] = {
      {"it fits: it stays", kForm1, {0, 0, 1024, 768}, {212, 107}},
      {"sticks out right and below: moved in", kForm1, {0, 0, 640, 480}, {96, 105}},
      {"larger than the screen: at its corner", kForm1, {0, 0, 480, 320}, {0, 0}},
      {"wider only: left edge, top kept", {212, 10, 544, 375}, {0, 0, 500, 768}, {0, 10}},
      {"left of and above the screen", {-300, -50, 544, 375}, {0, 0, 1024, 768}, {0, 0}},
      {"a screen with its own origin", kForm1, {1920, 0, 1280, 1024}, {1920, 107}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(keepOnScreen(c.window, c.screen), c.want);
  }
}

// A box of the panel beside the main window stands beside the panel, and never over the main
// window's buttons where the screen leaves a place clear of them: at 1024 x 768 the panel fills
// the right of the screen, and the longest cascade (left of the panel) would cover the buttons.
TEST(ErrorBoxPlacement, ABoxOfAWindowBesideTheMainOneKeepsClearOfItsButtons) {
  const Rect screen{0, 0, 1024, 768};
  const Rect panel{484, 138, 540, 630};
  const Rect buttons{252, 147, 236, 274};  // kForm1's buttons, framed
  EXPECT_TRUE(boxAt(0, panel, kBox, screen).meets(buttons)) << "as it was, for the main window";
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    const Point at = placeErrorBox(slot, panel, kBox, screen, buttons);
    const Rect box{at.x, at.y, kBox.width, kBox.height};
    EXPECT_FALSE(box.meets(buttons)) << box.left << "," << box.top;
    EXPECT_TRUE(screen.encloses(box));
  }
  // No place clear of them at all: as close as it can, as before.
  const Rect everywhere{0, 0, 1024, 768};
  EXPECT_EQ(placeErrorBox(0, panel, kBox, screen, everywhere),
            placeErrorBox(0, panel, kBox, screen));
}

}  // namespace
