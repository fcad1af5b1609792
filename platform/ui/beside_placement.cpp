#include "platform/ui/beside_placement.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/ui/screen_placement.h"

namespace kel::ui {

namespace {

int rightOf(view::Rect r) {
  return r.left + r.width;
}

int bottomOf(view::Rect r) {
  return r.top + r.height;
}

// Where `size` goes in `room` on the given side of `avoid`: against its edge, level with it.
view::Point inRoom(int side, view::Rect room, view::Size size, view::Rect avoid) {
  // Slides the window back when lining up would push it out of the room: edge 500, height 800 and
  // a room from 0 to 1080 give 280. The inner max keeps the bounds in order, as std::clamp
  // requires.
  const auto level = [](int edge, int from, int to) {
    return std::clamp(edge, from, std::max(from, to));
  };
  switch (side) {
    case 0:  // right
      return {room.left, level(avoid.top, room.top, bottomOf(room) - size.height)};
    case 1:  // left
      return {rightOf(room) - size.width, level(avoid.top, room.top, bottomOf(room) - size.height)};
    case 2:  // below
      return {level(avoid.left, room.left, rightOf(room) - size.width), room.top};
    default:  // above
      return {level(avoid.left, room.left, rightOf(room) - size.width),
              bottomOf(room) - size.height};
  }
}

std::optional<view::Rect> besideOf(view::Rect avoid, view::Size preferred, view::Size minimum,
                                   view::Rect screen) {
  // The order must match the cases in inRoom and also settles ties. A strip's extent is negative
  // where `avoid` reaches past that screen edge, and the test against a positive minimum drops it.
  const std::array<view::Rect, 4> rooms{{
      {rightOf(avoid), screen.top, rightOf(screen) - rightOf(avoid), screen.height},
      {screen.left, screen.top, avoid.left - screen.left, screen.height},
      {screen.left, bottomOf(avoid), screen.width, bottomOf(screen) - bottomOf(avoid)},
      {screen.left, screen.top, screen.width, avoid.top - screen.top},
  }};
  std::optional<view::Rect> best;
  long long bestArea = 0;
  for (int side = 0; side < 4; ++side) {
    const view::Rect room = rooms[static_cast<std::size_t>(side)];
    if (room.width < minimum.width || room.height < minimum.height) continue;
    const view::Size size{std::min(preferred.width, room.width),
                          std::min(preferred.height, room.height)};
    const long long area = static_cast<long long>(size.width) * size.height;
    // Compares the window's clipped area, not the room's: a preferred 400 by 300 scores 120000 in
    // any room that holds it, so the earlier side stays.
    if (area <= bestArea) continue;
    bestArea = area;
    const view::Point at = inRoom(side, room, size, avoid);
    best = view::Rect{at.x, at.y, size.width, size.height};
  }
  return best;
}

}  // namespace

view::Rect placeBeside(view::Rect owner, view::Rect keepClear, view::Size preferred,
                       view::Size minimum, view::Rect screen) {
  // With this, clipping to a room that holds the minimum cannot go below the minimum.
  preferred = {std::max(preferred.width, minimum.width),
               std::max(preferred.height, minimum.height)};
  if (auto place = besideOf(owner, preferred, minimum, screen)) return *place;
  if (auto place = besideOf(keepClear, preferred, minimum, screen)) return *place;
  // The minimum outranks the screen: a minimum width of 400 stays 400 on a screen 300 wide.
  const view::Size size{std::max(minimum.width, std::min(preferred.width, screen.width)),
                        std::max(minimum.height, std::min(preferred.height, screen.height))};
  const view::Point at = keepOnScreen({rightOf(owner), owner.top, size.width, size.height}, screen);
  return {at.x, at.y, size.width, size.height};
}

std::string placeText(view::Rect place) {
  return std::to_string(place.left) + "," + std::to_string(place.top) + "," +
         std::to_string(place.width) + "," + std::to_string(place.height);
}

bool liesOnAScreen(view::Rect place, const std::vector<view::Rect>& screens) {
  using Wide = long long;
  const auto within = [&place](view::Rect screen) {
    return Wide{place.left} >= screen.left && Wide{place.top} >= screen.top &&
           Wide{place.left} + place.width <= Wide{screen.left} + screen.width &&
           Wide{place.top} + place.height <= Wide{screen.top} + screen.height;
  };
  return place.width > 0 && place.height > 0 && std::ranges::any_of(screens, within);
}

std::optional<view::Rect> parsePlace(std::string_view text) {
  std::array<int, 4> numbers{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    // Accepts a minus sign but no leading space or plus, and fails on a number too large for int.
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  // Left and top may be negative, as on a screen left of the primary one.
  if (at != end || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return view::Rect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace kel::ui
