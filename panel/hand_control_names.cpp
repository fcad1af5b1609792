/*
 * Builds the spoken names of the hand controls from a sensor kind and an input counted from 0,
 * which is spoken from 1.
 */
#include "panel/hand_control_names.h"

#include "panel/panel_model.h"

namespace kel::panel {

namespace {

std::string inputWords(int input, sim::SensorKind kind) {
  return "input " + std::to_string(input + 1) + " (" + std::string(sim::sensorKindName(kind)) + ")";
}

}  // namespace

std::string pressName(int input, sim::SensorKind kind) {
  return "Press " + inputWords(input, kind);
}

std::string heldName(int input, sim::SensorKind kind) {
  return "Hold " + inputWords(input, kind) + " down";
}

std::string levelName(int input, sim::SensorKind kind) {
  // An input with a light control is named without its kind in brackets; other kinds keep it.
  if (handControlFor(kind) == HandControl::light)
    return "Light level of input " + std::to_string(input + 1);
  return "Raw level of " + inputWords(input, kind);
}

}  // namespace kel::panel
