#pragma once

#include <string>
#include <string_view>

#include "engine/sensor.h"
#include "engine/virtual_time.h"

// The panel's words for the brick's things, in the user's language: a sensor's kind and mode as
// a person reads them, and a moment of virtual time as the panel shows it ("1,250 s" in German).
// A program text and the calls write these their own way, in the program language.
namespace kel::panel {

std::string_view kindWords(sim::SensorKind kind);
std::string_view modeWords(sim::SensorMode mode);
// "12.340 s", with the language's decimal mark.
std::string timeShown(sim::VirtualTime at);

}  // namespace kel::panel
