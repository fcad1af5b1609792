#include "engine/sensor.h"

#include <algorithm>
#include <string>

#include "engine/brick_error.h"

namespace kel::sim {

namespace {

std::int16_t percentOf(std::int16_t raw) {
  // The division drops the remainder, so 1023 gives 0 and 623 gives 40. The clamp matters at the
  // low end, where a raw 0 would give 102.
  return static_cast<std::int16_t>(std::clamp((kRawLevelMax - raw) / 10, 0, 100));
}

}  // namespace

std::string_view sensorKindName(SensorKind kind) {
  switch (kind) {
    case SensorKind::none:
      return "none";
    case SensorKind::touch:
      return "touch";
    case SensorKind::light:
      return "light";
  }
  return "?";
}

std::string_view sensorModeName(SensorMode mode) {
  switch (mode) {
    case SensorMode::raw:
      return "raw";
    case SensorMode::boolean:
      return "boolean";
    case SensorMode::transitions:
      return "transition count";
    case SensorMode::pulses:
      return "pulse count";
    case SensorMode::percent:
      return "percent";
  }
  return "?";
}

SensorKind makeSensorKind(std::int16_t code) {
  switch (code) {
    case 0:
      return SensorKind::none;
    case 1:
      return SensorKind::touch;
    case 3:
      return SensorKind::light;
    default:
      throw BrickError(Message(
          "Sensor kind %1$s is not available: use 0 (none), 1 (touch) or 3 (light).", code));
  }
}

SensorMode makeSensorMode(std::int16_t code) {
  if (code < 0 || code > 4) {
    throw BrickError(
        Message("Sensor mode %1$s is not available: use 0 (raw), 1 (boolean), 2 "
                "(transition count), 3 (pulse count) or 4 (percent).",
                code));
  }
  return static_cast<SensorMode>(code);
}

std::uint8_t makeSensorSlope(std::int16_t parameter) {
  if (parameter < 0 || parameter > 31) {
    throw BrickError(Message("Sensor mode parameter %1$s is out of range 0 to 31.", parameter));
  }
  return static_cast<std::uint8_t>(parameter);
}

std::int16_t Input::raw() const {
  // A light level of L percent reads 1023 - 10 L, so that the percent mode gives L back exactly;
  // a closed contact reads 0, an open one 1023.
  if (kind_ == SensorKind::light) return static_cast<std::int16_t>(kRawLevelMax - 10 * light_);
  if (pressed_) return 0;
  return static_cast<std::int16_t>(kind_ == SensorKind::none ? rawLevel_ : kRawLevelMax);
}

bool Input::high() const {
  // In raw terms the boundary lies at 523, which gives 50 percent, while 524 gives 49.
  return percentOf(raw()) >= 50;
}

std::int16_t Input::value() const {
  switch (mode_) {
    case SensorMode::raw:
      return raw();
    case SensorMode::boolean:
      return high() ? 1 : 0;
    case SensorMode::transitions:
    case SensorMode::pulses:
      return count_;
    case SensorMode::percent:
      return percentOf(raw());
  }
  return 0;
}

// Going through setMode also clears the count and the slope. The new kind may flip high(), but
// that is not counted as a change.
void Input::setKind(SensorKind kind) {
  kind_ = kind;
  switch (kind) {
    case SensorKind::none:
      setMode(SensorMode::raw, 0);
      break;
    case SensorKind::touch:
      setMode(SensorMode::boolean, 0);
      break;
    case SensorKind::light:
      setMode(SensorMode::percent, 0);
      break;
  }
}

void Input::setMode(SensorMode mode, std::uint8_t slope) {
  mode_ = mode;
  slope_ = slope;
  count_ = 0;
}

// While the kind is light, raw() ignores the contact, so nothing is counted; the state is still
// kept for a later change of kind.
void Input::setPressed(bool pressed) {
  const bool wasHigh = high();
  pressed_ = pressed;
  count(wasHigh);
}

void Input::setLightLevel(int percent) {
  const bool wasHigh = high();
  light_ = std::clamp(percent, 0, 100);
  count(wasHigh);
}

void Input::setRawLevel(int level) {
  const bool wasHigh = high();
  rawLevel_ = std::clamp(level, 0, kRawLevelMax);
  count(wasHigh);
}

void Input::count(bool wasHigh) {
  const bool isHigh = high();
  // The counter stops at 32767 instead of overflowing. Pressing and releasing a touch sensor once
  // adds 2 to a transition count and 1 to a pulse count; in the other modes the count stays 0.
  if (isHigh == wasHigh || count_ == INT16_MAX) return;
  if (mode_ == SensorMode::transitions || (mode_ == SensorMode::pulses && isHigh)) ++count_;
}

}  // namespace kel::sim
