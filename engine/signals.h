#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/limits.h"

namespace kel::sim {

// The lines of the brick's timeline: each output's on/off and direction, and each input's
// reading. A signal is a number 0..kSignalCount-1.
enum class SignalKind : std::uint8_t { power, direction, reading };

inline constexpr int kSignalCount = 2 * kOutputCount + kInputCount;

constexpr int powerSignal(int output) {
  return output;
}
constexpr int directionSignal(int output) {
  return kOutputCount + output;
}
constexpr int readingSignal(int input) {
  return 2 * kOutputCount + input;
}
constexpr SignalKind signalKind(int signal) {
  if (signal < kOutputCount) return SignalKind::power;
  if (signal < 2 * kOutputCount) return SignalKind::direction;
  return SignalKind::reading;
}
// The output or input the signal belongs to.
constexpr int signalIndex(int signal) {
  return signal % kOutputCount;
}

// "A on" (1 on, 0 off), "A forward" (1 forward, 0 reverse), "input 1" (the reading).
std::string_view signalName(int signal);

using SignalValues = std::array<std::int16_t, kSignalCount>;

}  // namespace kel::sim
