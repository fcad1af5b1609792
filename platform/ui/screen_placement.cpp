#include "platform/ui/screen_placement.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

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
// window along one axis lines up with it along the other. Where `keepClear` is given, of the
// places that stay clear of it the one that covers least; only where none does, as if there were
// none.
Point leastCovering(Rect main, Size box, Rect screen, const std::optional<Rect>& keepClear) {
  const AxisPlace x = leastAlong(screen.left, screen.right(), box.width, main.left, main.right());
  const AxisPlace y = leastAlong(screen.top, screen.bottom(), box.height, main.top, main.bottom());
  Point best{x.at, y.at};
  if (x.covered == 0) best = {x.at, clampLow(main.top, screen.top, screen.bottom() - box.height)};
  if (x.covered != 0 && y.covered == 0)
    best = {clampLow(main.left, screen.left, screen.right() - box.width), y.at};
  if (!keepClear || !Rect{best.x, best.y, box.width, box.height}.meets(*keepClear)) return best;
  const auto along = [](int low, int high, int size, int mainLow, int mainHigh, int clearLow,
                        int clearHigh) {
    return std::array<int, 7>{clampLow(mainLow, low, high - size),
                              clampLow(mainHigh + kGap, low, high - size),
                              clampLow(mainLow - kGap - size, low, high - size),
                              clampLow(clearHigh + kGap, low, high - size),
                              clampLow(clearLow - kGap - size, low, high - size),
                              clampLow(high - size, low, high - size),
                              low};
  };
  const auto xs = along(screen.left, screen.right(), box.width, main.left, main.right(),
                        keepClear->left, keepClear->right());
  const auto ys = along(screen.top, screen.bottom(), box.height, main.top, main.bottom(),
                        keepClear->top, keepClear->bottom());
  std::optional<Point> clear;
  long long least = std::numeric_limits<long long>::max();
  for (const int atX : xs) {
    for (const int atY : ys) {
      const Rect candidate{atX, atY, box.width, box.height};
      if (candidate.meets(*keepClear)) continue;
      const long long covered = candidate.overlap(main);
      if (covered < least) {
        least = covered;
        clear = Point{atX, atY};
      }
    }
  }
  return clear.value_or(best);
}

}  // namespace

namespace {

// The first box's corner of a cascade of `places` on `side`, lined up with the main window as far
// as the whole cascade fits in the room.
Point cascadeStart(const Side& side, Rect mainWindow, Size box, int places) {
  const Rect& room = side.room;
  const int run = (places - 1) * kStep;
  const Point corner = start(side, mainWindow, box);
  const int lowX = side.dx > 0 ? room.left : room.left + run;
  const int highX = side.dx > 0 ? room.right() - box.width - run : room.right() - box.width;
  const int lowY = side.dy > 0 ? room.top : room.top + run;
  const int highY = side.dy > 0 ? room.bottom() - box.height - run : room.bottom() - box.height;
  return {clampLow(corner.x, lowX, highX), clampLow(corner.y, lowY, highY)};
}

// Everything a cascade of `places` from `first` covers.
Rect cascadeSpan(const Side& side, Point first, Size box, int places) {
  const int run = (places - 1) * kStep;
  return {side.dx > 0 ? first.x : first.x - run, side.dy > 0 ? first.y : first.y - run,
          box.width + run, box.height + run};
}

// The longest cascade on `side` that stays clear of `keepClear`: 0 when not even one box does.
int placesClearOf(const Side& side, Rect mainWindow, Size box,
                  const std::optional<Rect>& keepClear) {
  int places = cascadePlaces(side.room, box);
  while (keepClear && places > 0 &&
         cascadeSpan(side, cascadeStart(side, mainWindow, box, places), box, places)
             .meets(*keepClear)) {
    --places;
  }
  return places;
}

}  // namespace

Point placeErrorBox(int slot, Rect mainWindow, Size box, Rect screen,
                    const std::optional<Rect>& keepClear) {
  const int place = std::max(slot, 0);
  const std::array<Side, 4> all = sides(mainWindow, screen);
  // The side with the longest cascade clear of what must stay clear, so that as many boxes as can
  // be are seen apart; on a tie the earlier side (right, left, below, above).
  const Side* chosen = nullptr;
  int places = 0;
  for (const Side& side : all) {
    const int here = placesClearOf(side, mainWindow, box, keepClear);
    if (here > places) {
      places = here;
      chosen = &side;
    }
  }
  if (chosen) {
    // The cascade starts again after its last place.
    const int k = place % places;
    const Point corner = cascadeStart(*chosen, mainWindow, box, places);
    return {corner.x + k * chosen->dx, corner.y + k * chosen->dy};
  }

  // No side has room for a whole box: the place where the first box covers least of the main
  // window (clear of what must stay clear where one is), and a short cascade from there into the
  // screen.
  const Point at = leastCovering(mainWindow, box, screen, keepClear);
  const int dx = at.x + box.width >= screen.right() ? -kStep : kStep;
  const int dy = at.y + box.height >= screen.bottom() ? -kStep : kStep;
  int k = place % kSmallScreenPlaces;
  const auto placed = [&](int step) {
    return keepOnScreen({at.x + step * dx, at.y + step * dy, box.width, box.height}, screen);
  };
  // A step of the cascade that would cover what must stay clear stays on the first place.
  if (keepClear && Rect{placed(k).x, placed(k).y, box.width, box.height}.meets(*keepClear)) k = 0;
  return placed(k);
}

Point keepOnScreen(Rect window, Rect screen) {
  return {clampLow(window.left, screen.left, screen.right() - window.width),
          clampLow(window.top, screen.top, screen.bottom() - window.height)};
}

}  // namespace kel::ui
