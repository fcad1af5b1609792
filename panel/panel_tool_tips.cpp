#include "panel/panel_tool_tips.h"

#include <array>
#include <string>

#include "platform/error/error.h"
#include "platform/text/translate.h"

namespace kel::panel {

namespace {

constexpr std::array kToolTips{
    ToolTip{"Brick",
            marked("The brick as it is now: its program, running tasks, outputs and inputs")},
    ToolTip{"Program",
            marked("The selected program, the line each running task is at and what each block did "
                   "last. Wheel, arrow keys or Page Up/Down scroll")},
    ToolTip{
        "Timeline",
        marked("Outputs and inputs over time. + and - zoom, 0 shows the whole run, the wheel or a "
               "drag scrolls back, End follows the clock again")},
    ToolTip{"Pause",
            marked("Holds the brick's clock still; calls from the main window are still answered")},
    ToolTip{"Step", marked("Runs the brick on to the next moment a task is due")},
    ToolTip{"Speed", marked("How fast the brick's clock runs: 1x to 100x")},
    ToolTip{"Reset", marked("Stops every task and switches every output off; the programs stay")},
    ToolTip{"Press1", marked("Presses a touch sensor on input 1 while held down")},
    ToolTip{"Press2", marked("Presses a touch sensor on input 2 while held down")},
    ToolTip{"Press3", marked("Presses a touch sensor on input 3 while held down")},
    ToolTip{"Held1", marked("Keeps input 1 pressed until cleared")},
    ToolTip{"Held2", marked("Keeps input 2 pressed until cleared")},
    ToolTip{"Held3", marked("Keeps input 3 pressed until cleared")},
    ToolTip{"Level1",
            marked("The level input 1 reads: light in percent, otherwise raw from 0 to 1023")},
    ToolTip{"Level2",
            marked("The level input 2 reads: light in percent, otherwise raw from 0 to 1023")},
    ToolTip{"Level3",
            marked("The level input 3 reads: light in percent, otherwise raw from 0 to 1023")},
    ToolTip{"TaskNumber",
            marked("Picks the task of the selected program that Run and Stop act on")},
    ToolTip{"RunTask", marked("Starts the picked task, as RunTask does")},
    ToolTip{"StopTask", marked("Stops the picked task alone; its outputs stay as it leaves them")},
    ToolTip{"CopyTrace", marked("Copies the calls to the clipboard, newest first")},
    ToolTip{"SaveCsv", marked("Saves every change the timeline holds as a CSV file")},
    ToolTip{"SavePng", marked("Saves a picture of this window as a PNG file")},
    ToolTip{"SaveInputs",
            marked("Saves what was done to the inputs by hand, which kelmora --run replays with "
                   "--inputs")},
    ToolTip{"Trace",
            marked("Each call from the main window with its answer, newest first; repeats are "
                   "folded into one line")},
};

}  // namespace

// The span points at a constant with static storage, so a caller may keep it for as long as the
// program runs.
std::span<const ToolTip> panelToolTips() {
  return kToolTips;
}

void applyToolTips(ui::Form& form, std::span<const ToolTip> tips) {
  for (const ToolTip& tip : tips) {
    ui::Component* component = form.find(tip.component);
    if (!component) {
      throw kel::Error(Message("The tooltip for %1$s has no component.", tip.component));
    }
    component->setToolTip(std::string(text::tr(tip.text)));
  }
}

}  // namespace kel::panel
