#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/brick.h"
#include "engine/limits.h"

namespace kel::sim {

// What a person sees of the brick on its panel apart from the history: the power switch, the
// link, the selected program and what is stored in it, where each task stands, the variables
// and the inputs as set up and set by hand. Two glances differ exactly when one of those moved,
// whatever moved it; the brick's time alone is no change.
struct BrickGlance {
  struct InputGlance {
    SensorKind kind = SensorKind::none;
    std::int16_t value = 0;
    bool pressed = false;
    int light = 0;
    int raw = 0;
    friend bool operator==(const InputGlance&, const InputGlance&) = default;
  };
  bool powered = true;
  bool linkOpen = false;
  int program = 0;
  std::array<const TaskCode*, kTaskCount> tasks{};  // the stored code, by identity
  std::array<std::optional<std::size_t>, kTaskCount> positions{};
  std::array<std::int16_t, kVariableCount> variables{};
  std::array<OutputState, kOutputCount> outputs{};
  std::array<InputGlance, kInputCount> inputs{};
  friend bool operator==(const BrickGlance&, const BrickGlance&) = default;
};

BrickGlance glanceAt(const Brick& brick);

}  // namespace kel::sim
