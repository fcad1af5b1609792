#include "platform/ui/screen_placement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kel::ui {

using view::Point;
using view::Rect;
using view::Size;

namespace {

// Between the main window and the boxes, and from one box of the cascade to the next: enough to
// see each box's title bar.
constexpr int kGap = 8;
constexpr int kStep = 24;
// Where there is no room beside the main window, a short cascade still shows each new box.
constexpr int kSmallScreenPlaces = 4;

// `value` moved into [low, high]; `low` wins when the range is empty, which keeps a top-left
// corner on the screen.
constexpr int clampLow(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

// One side of the main window: the part of the screen there, and which way the cascade moves
// along each axis (away from the main window across the side, down or right along it).
struct Side {
  Rect room;
  int dx;
  int dy;
  bool horizontal;  // beside the main window (left or right) rather than above or below it
};

std::array<Side, 4> sides(Rect main, Rect screen) {
  const int rightStart = main.right() + kGap;
  const int bottomStart = main.bottom() + kGap;
  return {{
      {{rightStart, screen.top, screen.right() - rightStart, screen.height}, kStep, kStep, true},
      {{screen.left, screen.top, main.left - kGap - screen.left, screen.height},
       -kStep,
       kStep,
       true},
      {{screen.left, bottomStart, screen.width, screen.bottom() - bottomStart},
       kStep,
       kStep,
       false},
      {{screen.left, screen.top, screen.width, main.top - kGap - screen.top}, kStep, -kStep, false},
  }};
}

// The first box's corner on `side`: at the main window's edge, lined up with it.
Point start(const Side& side, Rect main, Size box) {
  const Rect& room = side.room;
  if (side.horizontal) {
    return {side.dx > 0 ? room.left : room.right() - box.width, main.top};
  }
  return {main.left, side.dy > 0 ? room.top : room.bottom() - box.height};
}

// How many places a cascade of `box` has in `room`: as many as fit along both axes; 0 when not
// even one box fits.
int cascadePlaces(Rect room, Size box) {
  const int spareX = room.width - box.width;
  const int spareY = room.height - box.height;
  if (spareX < 0 || spareY < 0) return 0;
  return std::min(spareX, spareY) / kStep + 1;
}

// Along one axis: where a box `size` long, kept within [low, high), covers least of [mainLow,
// mainHigh), and how much it covers there. The candidates are lined up with the main window,
// just beyond either of its ends, and either end of the screen; the first of the least wins.
struct AxisPlace {
  int at;
  int covered;
};
AxisPlace leastAlong(int low, int high, int size, int mainLow, int mainHigh) {
  const int candidates[] = {mainLow, mainHigh + kGap, mainLow - kGap - size, high - size, low};
  AxisPlace best{0, std::numeric_limits<int>::max()};
  for (const int wanted : candidates) {
    const int at = clampLow(wanted, low, high - size);
    const int covered = std::max(0, std::min(at + size, mainHigh) - std::max(at, mainLow));
    if (covered < best.covered) best = {at, covered};
  }
  return best;
}

// The corner of a box on `screen` that covers least of `main`. What a box covers is what it
// covers across times what it covers down, so each axis on its own; a box clear of the main
// window along one axis lines up with it along the other.
Point leastCovering(Rect main, Size box, Rect screen) {
  const AxisPlace x = leastAlong(screen.left, screen.right(), box.width, main.left, main.right());
  const AxisPlace y = leastAlong(screen.top, screen.bottom(), box.height, main.top, main.bottom());
  if (x.covered == 0) return {x.at, clampLow(main.top, screen.top, screen.bottom() - box.height)};
  if (y.covered == 0) return {clampLow(main.left, screen.left, screen.right() - box.width), y.at};
  return {x.at, y.at};
}

}  // namespace

Point placeErrorBox(int slot, Rect mainWindow, Size box, Rect screen) {
  const int place = std::max(slot, 0);
  const std::array<Side, 4> all = sides(mainWindow, screen);
  // The side with the longest cascade, so that as many boxes as can be are seen apart; on a tie
  // the earlier side (right, left, below, above).
  const Side* chosen = nullptr;
  int places = 0;
  for (const Side& side : all) {
    const int here = cascadePlaces(side.room, box);
    if (here > places) {
      places = here;
      chosen = &side;
    }
  }
  if (chosen) {
    const Side& side = *chosen;
    const Rect& room = side.room;
    // The cascade starts again after its last place.
    const int k = place % places;
    const int run = (places - 1) * kStep;
    Point corner = start(side, mainWindow, box);
    // Line the cascade up with the main window as far as it fits in the room.
    const int lowX = side.dx > 0 ? room.left : room.left + run;
    const int highX = side.dx > 0 ? room.right() - box.width - run : room.right() - box.width;
    const int lowY = side.dy > 0 ? room.top : room.top + run;
    const int highY = side.dy > 0 ? room.bottom() - box.height - run : room.bottom() - box.height;
    corner.x = clampLow(corner.x, lowX, highX);
    corner.y = clampLow(corner.y, lowY, highY);
    return {corner.x + k * side.dx, corner.y + k * side.dy};
  }

  // No side has room for a whole box: the place where the first box covers least of the main
  // window, and a short cascade from there into the screen.
  const Point at = leastCovering(mainWindow, box, screen);
  const int dx = at.x + box.width >= screen.right() ? -kStep : kStep;
  const int dy = at.y + box.height >= screen.bottom() ? -kStep : kStep;
  const int k = place % kSmallScreenPlaces;
  return keepOnScreen({at.x + k * dx, at.y + k * dy, box.width, box.height}, screen);
}

Point keepOnScreen(Rect window, Rect screen) {
  return {clampLow(window.left, screen.left, screen.right() - window.width),
          clampLow(window.top, screen.top, screen.bottom() - window.height)};
}

}  // namespace kel::ui
