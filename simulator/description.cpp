/*
 * Builds one sentence from a PictureState by appending its parts in turn. It reads nothing but the
 * state handed to it, so the same state gives the same words.
 */
#include "simulator/description.h"

#include <vector>

namespace kel::sim {

namespace {

// "no task running", "task 0 running", "tasks 0, 1 and 3 running".
std::string runningTasks(std::uint16_t mask) {
  std::vector<int> tasks;
  // Bit n of the mask stands for task n: binary 1011 gives tasks 0, 1 and 3.
  for (int task = 0; task < kTaskCount; ++task) {
    if (mask & (1u << task)) tasks.push_back(task);
  }
  if (tasks.empty()) return "no task running";
  std::string text = tasks.size() == 1 ? "task " : "tasks ";
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // With three tasks, i = 1 puts a comma and i = 2, the last, puts "and"; with two tasks there
    // is only the "and".
    if (i > 0) text += i + 1 == tasks.size() ? " and " : ", ";
    text += std::to_string(tasks[i]);
  }
  return text + " running";
}

}  // namespace

std::string describe(const PictureState& state) {
  std::string text = state.powered ? "Brick on" : "Brick off";
  text += state.linkOpen ? ", link open" : ", link closed";
  text += ", program " + std::to_string(state.program);
  text += ", " + runningTasks(state.runningTasks);
  for (int i = 0; i < kOutputCount; ++i) {
    const OutputState output = state.outputs[static_cast<std::size_t>(i)];
    text += ", output ";
    // Index 0 is output A here, while the inputs below are numbered from 1.
    text += static_cast<char>('A' + i);
    text += output.on ? " on" : " off";
    text += output.forward ? " forward" : " reverse";
  }
  for (int i = 0; i < kInputCount; ++i) {
    text += ", input " + std::to_string(i + 1) + " reads " +
            std::to_string(state.inputs[static_cast<std::size_t>(i)].value);
  }
  return text;
}

}  // namespace kel::sim
