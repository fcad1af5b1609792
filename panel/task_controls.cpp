#include "panel/task_controls.h"

#include <string>

#include "engine/limits.h"
#include "platform/text/translate.h"

namespace kel::panel {

using text::format;
using text::tr;

TaskControls::TaskControls(ui::Label& label, ui::Slider& number, ui::Button& run, ui::Button& stop,
                           PanelModel& model)
    : label_(label), number_(number), run_(run), stop_(stop), model_(model) {
  number_.setRange(0, sim::kTaskCount - 1);
  number_.setAccessibleName(std::string(tr("Task to run or stop")));
}

void TaskControls::show() {
  const sim::Brick& brick = model_.brick();
  const int picked = task();
  const bool stored = brick.downloaded(brick.selectedProgram(), picked);
  const bool running = brick.taskRunning(picked);
  label_.setText(format(running  ? tr("Task %1$s runs")
                        : stored ? tr("Task %1$s stopped")
                                 : tr("Task %1$s: none"),
                        picked));
  number_.setAccessibleValue(format(tr("task %1$s"), picked));
  run_.setAccessibleName(format(tr("Run task %1$s"), picked));
  stop_.setAccessibleName(format(tr("Stop task %1$s"), picked));
  run_.setEnabled(stored);
  stop_.setEnabled(running);
}

void TaskControls::run() {
  model_.runTask(task());
  show();
}

void TaskControls::stop() {
  model_.stopTask(task());
  show();
}

}  // namespace kel::panel
