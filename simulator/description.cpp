#include "simulator/description.h"

#include <vector>

#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::sim {

namespace {

using text::format;
using text::tr;

// "no task running", "task 0 running", "tasks 0, 1 and 3 running".
std::string runningTasks(std::uint16_t mask) {
  std::vector<std::string> tasks;
  for (int task = 0; task < kTaskCount; ++task) {
    if (mask & (1u << task)) tasks.push_back(std::to_string(task));
  }
  if (tasks.empty()) return std::string(tr("no task running"));
  return format(text::trn("task %1$s running", "tasks %1$s running", tasks.size()),
                text::andList(tasks));
}

std::string outputText(char letter, OutputState output) {
  const std::string name(1, letter);
  if (output.on) {
    return format(output.forward ? tr("output %1$s on forward") : tr("output %1$s on reverse"),
                  name);
  }
  return format(output.forward ? tr("output %1$s off forward") : tr("output %1$s off reverse"),
                name);
}

}  // namespace

std::string describe(const PictureState& state) {
  std::string text(state.powered ? tr("Brick on") : tr("Brick off"));
  text += ", ";
  text += state.linkOpen ? tr("link open") : tr("link closed");
  text += ", " + format(tr("program %1$s"), state.program);
  text += ", " + runningTasks(state.runningTasks);
  for (int i = 0; i < kOutputCount; ++i) {
    text +=
        ", " + outputText(static_cast<char>('A' + i), state.outputs[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < kInputCount; ++i) {
    text += ", " + format(tr("input %1$s reads %2$s"), i + 1,
                          state.inputs[static_cast<std::size_t>(i)].value);
  }
  return text;
}

}  // namespace kel::sim
