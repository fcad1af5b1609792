/*
 * Draws the brick's face and tells which part of it a point falls on. pictureOf copies what the
 * face needs out of the brick, and paintPicture draws from that copy alone. Painting and hit
 * testing scale the same design rectangles to the given size, so a click lands on what is drawn
 * there.
 */
#include "simulator/picture.h"

#include <string>

#include "simulator/brick_colours.h"

namespace kel::sim {

namespace {

using colour::kCase;
using colour::kDark;
using colour::kLit;
using colour::kPowerOff;
using colour::kPowerOn;
using view::Color;
using view::Rect;

constexpr Color kDisplay{150, 170, 140};
constexpr Color kOff{110, 110, 110};
constexpr Color kWhite{255, 255, 255};

// One text size for the whole face: each further pixel size costs the toolkit a font of its own
// to set up before the window's first paint, and at this size they read the same.
constexpr int kFaceText = 8;

// The layout, in the 73 x 65 design.
constexpr Rect kPower{2, 2, 20, 12};
constexpr Rect kDisplayArea{24, 2, 47, 12};
// Columns are 24 apart and 21 wide, leaving gaps of 3: output 2 spans 50 to 71, in line with the
// right edge of the display.
constexpr Rect output(int i) {
  return {2 + 24 * i, 17, 21, 21};
}
constexpr Rect input(int i) {
  return {2 + 24 * i, 41, 21, 22};
}

// Scales a design rectangle to the painted size.
Rect scaled(Rect r, view::Size size) {
  return r.scaled(kPictureSize, size);
}

// An output that is on while the brick has no power is drawn as off; its direction mark is drawn
// either way.
void paintOutput(view::Painter& painter, view::Size size, int i, OutputState state, bool powered) {
  const Rect box = scaled(output(i), size);
  const bool lit = powered && state.on;
  painter.fillRect(box, lit ? kLit : kOff);
  painter.frameRect(box, kDark);
  const Rect upper{box.left, box.top, box.width, box.height / 2};
  // The lower half takes the odd pixel: a height of 21 splits into 10 and 11.
  const Rect lower{box.left, box.top + box.height / 2, box.width, box.height - box.height / 2};
  painter.text(upper, std::string(1, static_cast<char>('A' + i)), kDark, kFaceText,
               view::TextAlign::center);
  painter.text(lower, state.forward ? ">" : "<", kDark, kFaceText, view::TextAlign::center);
}

// A light input ignores pressed and shows its level as a bar instead, so its ink stays dark on
// white.
void paintInput(view::Painter& painter, view::Size size, int i,
                const PictureState::InputView& view) {
  const Rect box = scaled(input(i), size);
  painter.fillRect(box, view.pressed && view.kind != SensorKind::light ? kDark : kWhite);
  if (view.kind == SensorKind::light) {
    // Multiplying before dividing keeps the integer result close: height 22 at level 30 gives 660
    // / 100 = 6 rows, measured up from the bottom edge.
    const int bar = box.height * view.lightLevel / 100;
    painter.fillRect({box.left, box.top + box.height - bar, box.width, bar}, kLit);
  }
  painter.frameRect(box, kDark);
  const Color ink = view.pressed && view.kind != SensorKind::light ? kWhite : kDark;
  const Rect upper{box.left, box.top, box.width, box.height / 2};
  const Rect lower{box.left, box.top + box.height / 2, box.width, box.height - box.height / 2};
  painter.text(upper, std::to_string(i + 1), ink, kFaceText, view::TextAlign::center);
  painter.text(lower, std::to_string(view.value), ink, kFaceText, view::TextAlign::center);
}

}  // namespace

PictureState pictureOf(const Brick& brick) {
  PictureState picture;
  picture.powered = brick.powered();
  picture.linkOpen = brick.linkOpen();
  picture.program = brick.selectedProgram();
  picture.runningTasks = brick.runningTasks();
  for (int i = 0; i < kOutputCount; ++i)
    picture.outputs[static_cast<std::size_t>(i)] = brick.output(i);
  for (int i = 0; i < kInputCount; ++i) {
    const Input& in = brick.state().input(i);
    // Filled by position, so the order here must follow that of InputView.
    picture.inputs[static_cast<std::size_t>(i)] = {in.kind(), in.value(), in.pressed(),
                                                   in.lightLevel()};
  }
  return picture;
}

void paintPicture(view::Painter& painter, view::Size size, const PictureState& state) {
  painter.fillRect({0, 0, size.width, size.height}, kCase);

  const Rect power = scaled(kPower, size);
  painter.fillRect(power, state.powered ? kPowerOn : kPowerOff);
  painter.frameRect(power, kDark);
  painter.text(power, state.powered ? "ON" : "OFF", kWhite, kFaceText, view::TextAlign::center);

  const Rect display = scaled(kDisplayArea, size);
  painter.fillRect(display, state.powered ? kDisplay : kOff);
  painter.frameRect(display, kDark);
  // Without power the display stays blank; with it, program 2 with a task running reads "P2 RUN".
  if (state.powered) {
    std::string text = "P" + std::to_string(state.program);
    if (state.runningTasks != 0) text += " RUN";
    painter.text(display, text, kDark, kFaceText, view::TextAlign::center);
  }

  for (int i = 0; i < kOutputCount; ++i) {
    paintOutput(painter, size, i, state.outputs[static_cast<std::size_t>(i)], state.powered);
  }
  for (int i = 0; i < kInputCount; ++i) {
    paintInput(painter, size, i, state.inputs[static_cast<std::size_t>(i)]);
  }
}

Hit hitTest(view::Point at, view::Size size) {
  if (scaled(kPower, size).contains(at)) return {Hit::Zone::power, 0, false};
  for (int i = 0; i < kInputCount; ++i) {
    const Rect box = scaled(input(i), size);
    // At the design size an input box starts at 41 and is 22 high: y = 51 is still in the upper
    // half, 52 is not.
    if (box.contains(at)) return {Hit::Zone::input, i, at.y < box.top + box.height / 2};
  }
  return {};
}

}  // namespace kel::sim
