#pragma once

#include <cstddef>
#include <optional>

#include "panel/panel_model.h"
#include "panel/program_lines.h"
#include "platform/ui/canvas.h"

namespace kel::panel {

// The program's canvas on the panel: the selected program's lines and the part of them in view,
// with the keys (Up, Down, Home, End), the wheel and the scroll bar that move it. The line a
// task is at comes back into view each time it moves on; in between a person may look elsewhere.
// A screen reader hears the lines as the program's text.
class ProgramPane {
 public:
  ProgramPane(ui::Canvas& canvas, const PanelModel& model);
  ProgramPane(const ProgramPane&) = delete;
  ProgramPane& operator=(const ProgramPane&) = delete;

  // Shows the program again: `whole` after a download, another program, a task started or ended;
  // otherwise only where the tasks stand, what their blocks did and the variables' values, and
  // repaints only where one of them moved.
  void show(bool whole);

 private:
  void key(ui::CanvasKey key);
  // Moves the view by `lines` (down when positive), no further than its ends.
  void scroll(int lines);
  std::size_t linesShown() const;

  ui::Canvas& canvas_;
  const PanelModel& model_;
  ProgramLines lines_;
  std::size_t firstLine_ = 0;
  std::optional<std::size_t> runningLine_;  // where it was when last shown
};

}  // namespace kel::panel
