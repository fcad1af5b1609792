#pragma once

#include <array>
#include <cstdint>

#include "engine/brick.h"
#include "engine/brick_state.h"
#include "engine/limits.h"
#include "engine/sensor.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::sim {

// Everything the control's face shows, and its accessible description says.
struct PictureState {
  struct InputView {
    SensorKind kind = SensorKind::none;
    std::int16_t value = 0;
    bool pressed = false;
    int lightLevel = 0;
  };
  bool powered = true;
  bool linkOpen = false;
  int program = 0;
  std::uint16_t runningTasks = 0;  // bit t: task t runs
  std::array<OutputState, kOutputCount> outputs{};
  std::array<InputView, kInputCount> inputs{};
};

PictureState pictureOf(const Brick& brick);

// The size the picture is drawn for, 73 x 65 pixels; another size is scaled to it.
inline constexpr view::Size kPictureSize{73, 65};

// Paints the state: a top row with the power switch, the program and whether a task runs; a row
// of the outputs A, B, C (lit when on, an arrow for the direction); a row of the inputs 1, 2, 3
// with their values (a light input shows its level as a bar).
void paintPicture(view::Painter& painter, view::Size size, const PictureState& state);

// What a press at `at` lands on, in a picture painted at `size`.
struct Hit {
  enum class Zone { nothing, power, input };
  Zone zone = Zone::nothing;
  int input = 0;           // for Zone::input
  bool upperHalf = false;  // for Zone::input: raise rather than lower a light level
  friend bool operator==(Hit, Hit) = default;
};
Hit hitTest(view::Point at, view::Size size);

}  // namespace kel::sim
