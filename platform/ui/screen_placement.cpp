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

  // No side has room for a whole box: the side where the first box covers least of the main
  // window, and the cascade from there, kept on the screen.
  const Side* best = all.data();
  long long least = std::numeric_limits<long long>::max();
  for (const Side& side : all) {
    const Point at = start(side, mainWindow, box);
    const Point corner = keepOnScreen({at.x, at.y, box.width, box.height}, screen);
    const long long covered = Rect{corner.x, corner.y, box.width, box.height}.overlap(mainWindow);
    if (covered < least) {
      least = covered;
      best = &side;
    }
  }
  const Point at = start(*best, mainWindow, box);
  const int k = place % kSmallScreenPlaces;
  return keepOnScreen({at.x + k * best->dx, at.y + k * best->dy, box.width, box.height}, screen);
}

Point keepOnScreen(Rect window, Rect screen) {
  return {clampLow(window.left, screen.left, screen.right() - window.width),
          clampLow(window.top, screen.top, screen.bottom() - window.height)};
}

}  // namespace kel::ui
