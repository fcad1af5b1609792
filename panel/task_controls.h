#pragma once

#include "panel/panel_model.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace kel::panel {

// The panel's row for the tasks: one task of the selected program at a time, picked by its
// slider, started (as RunTask) and stopped (as the brick's stop of that task) on its own, with
// what it is doing beside it. A screen reader hears the slider as the task it picks and each
// button with the task it acts on ("Run task 2").
class TaskControls {
 public:
  TaskControls(ui::Label& label, ui::Slider& number, ui::Button& run, ui::Button& stop,
               PanelModel& model);
  TaskControls(const TaskControls&) = delete;
  TaskControls& operator=(const TaskControls&) = delete;

  // Shows the picked task as the brick has it now.
  void show();
  // A person's hand: the slider moved, Run or Stop pressed. Run throws BrickError where the
  // brick refuses (nothing downloaded, the brick off).
  void picked() { show(); }
  void run();
  void stop();

 private:
  int task() const { return number_.value(); }

  ui::Label& label_;
  ui::Slider& number_;
  ui::Button& run_;
  ui::Button& stop_;
  PanelModel& model_;
};

}  // namespace kel::panel
