#pragma once

#include <cstdint>
#include <string_view>

namespace kel::sim {

// What is plugged into an input, by SetupSensor's code.
enum class SensorKind : std::uint8_t { none = 0, touch = 1, light = 3 };

// How the reading is given, by SetupSensorMode's code.
enum class SensorMode : std::uint8_t {
  raw = 0,          // 0 to 1023, low when pressed or bright
  boolean = 1,      // 1 when the percent reading is 50 or more
  transitions = 2,  // counts every change of the boolean reading
  pulses = 3,       // counts every change of the boolean reading from 0 to 1
  percent = 4,      // 0 to 100
};

// As the panel names them: "none", "touch", "light"; "raw", "boolean", "transition count", ...
std::string_view sensorKindName(SensorKind kind);
std::string_view sensorModeName(SensorMode mode);

// Each throws BrickError naming a code the simulated brick does not have.
SensorKind makeSensorKind(std::int16_t code);
SensorMode makeSensorMode(std::int16_t code);
// The mode's parameter, 0 to 31: the slope a real sensor needs to tell changes from noise. The
// simulated surroundings change only in the steps a person makes, so it is kept but alters nothing.
std::uint8_t makeSensorSlope(std::int16_t parameter);

inline constexpr int kRawLevelMax = 1023;
inline constexpr int kDefaultLightLevel = 40;  // percent, the light of an ordinary room

// One input: the sensor set up on it and the surroundings it sees. A sensor of kind none or touch
// sees the contact (pressed or not), a light sensor sees the light level.
class Input {
 public:
  std::int16_t value() const;
  std::int16_t raw() const;

  SensorKind kind() const { return kind_; }
  SensorMode mode() const { return mode_; }
  int slope() const { return slope_; }
  bool pressed() const { return pressed_; }
  int lightLevel() const { return light_; }
  int rawLevel() const { return rawLevel_; }

  // Sets the kind together with its usual mode: raw for none, boolean for touch, percent for light.
  void setKind(SensorKind kind);
  // Sets the mode; a counting mode starts again at 0.
  void setMode(SensorMode mode, std::uint8_t slope);
  void setPressed(bool pressed);
  void setLightLevel(int percent);  // clamped to 0..100
  // What an input of kind none reads while its contact is open, 0..1023 (clamped); a closed
  // contact still reads 0.
  void setRawLevel(int level);

  friend bool operator==(const Input&, const Input&) = default;

 private:
  bool high() const;
  void count(bool wasHigh);

  SensorKind kind_ = SensorKind::none;
  SensorMode mode_ = SensorMode::raw;
  std::uint8_t slope_ = 0;
  std::int16_t count_ = 0;
  bool pressed_ = false;
  int light_ = kDefaultLightLevel;
  int rawLevel_ = kRawLevelMax;
};

}  // namespace kel::sim
