#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sensor.h"

// What screen readers call the panel's controls for an input by hand. Each row of the panel has
// the same three controls; a reader moving through them hears which input and which kind of
// sensor each one is for, since the captions ("Press", "held") are the same on every row.
namespace kel::panel {

// "Press input 1 (touch)"
std::string pressName(int input, sim::SensorKind kind);
// "Hold input 1 down (touch)"
std::string heldName(int input, sim::SensorKind kind);
// "Light level of input 2", or "Raw level of input 3 (none)" for a kind with no light of its own.
std::string levelName(int input, sim::SensorKind kind);

// What an input's row says beside its controls: "Input 2: light, reads 40, light 40 %", the
// light level where it has one.
std::string readingText(int input, sim::SensorKind kind, int value, std::optional<int> light);
// The widest readings a row can say, one per kind, for the layout to give them room.
std::vector<std::string> widestReadings();

}  // namespace kel::panel
