/*
 * Copies the visible state of a brick into one comparable value, which BrickRuntime::notify()
 * holds against the previous copy to find changes that left no row in the history.
 */
#include "simulator/brick_glance.h"

namespace kel::sim {

BrickGlance glanceAt(const Brick& brick) {
  BrickGlance glance;
  glance.powered = brick.powered();
  glance.linkOpen = brick.linkOpen();
  glance.program = brick.selectedProgram();
  for (int task = 0; task < kTaskCount; ++task) {
    const auto at = static_cast<std::size_t>(task);
    glance.tasks[at] = brick.taskCode(glance.program, task).get();
    glance.positions[at] = brick.taskPosition(task);
  }
  for (int i = 0; i < kVariableCount; ++i) {
    glance.variables[static_cast<std::size_t>(i)] = brick.variable(i);
  }
  for (int i = 0; i < kOutputCount; ++i)
    glance.outputs[static_cast<std::size_t>(i)] = brick.output(i);
  for (int i = 0; i < kInputCount; ++i) {
    // These are the input's own fields; the reading kept in the history comes from
    // Brick::inputValue() instead.
    const Input& in = brick.state().input(i);
    glance.inputs[static_cast<std::size_t>(i)] = {in.kind(), in.value(), in.pressed(),
                                                  in.lightLevel(), in.rawLevel()};
  }
  return glance;
}

}  // namespace kel::sim
