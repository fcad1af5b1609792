#include "panel/hand_control_names.h"

#include "panel/panel_model.h"

namespace kel::sim {

namespace {

std::string inputWords(int input, SensorKind kind) {
  return "input " + std::to_string(input + 1) + " (" + std::string(sensorKindName(kind)) + ")";
}

}  // namespace

std::string pressName(int input, SensorKind kind) {
  return "Press " + inputWords(input, kind);
}

std::string heldName(int input, SensorKind kind) {
  return "Hold " + inputWords(input, kind) + " down";
}

std::string levelName(int input, SensorKind kind) {
  if (handControlFor(kind) == HandControl::light)
    return "Light level of input " + std::to_string(input + 1);
  return "Raw level of " + inputWords(input, kind);
}

}  // namespace kel::sim
