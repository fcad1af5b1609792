#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/brick.h"
#include "panel/panel_model.h"
#include "panel/program_view.h"

namespace kel::panel {

// The selected program's lines as the panel keeps them between refreshes. They are built whole
// when what they list changes (a download, another program, a task started or ended, a note);
// when only the tasks moved on or the variables changed, only the lines that say so are written
// again, so that a refresh of a long program stays short.
class ProgramLines {
 public:
  // Everything from the model again.
  void rebuild(const PanelModel& model);
  // Where the listed tasks stand, what their blocks did and the variables' values, as `brick`
  // has them now; what is listed must be as at the last rebuild. Answers whether a line changed.
  bool update(const sim::Brick& brick);

  const std::vector<ProgramLine>& lines() const { return lines_; }
  // The first line a running task is at.
  std::optional<std::size_t> firstCurrent() const;

 private:
  struct Listed {
    int task = 0;
    std::shared_ptr<const sim::TaskCode> code;
    std::size_t first = 0;               // the line of its first command
    std::optional<std::size_t> current;  // the line it is at
  };

  std::vector<ProgramLine> lines_;
  std::vector<Listed> tasks_;
  std::vector<int> variables_;  // the variables listed, in their order at the end
};

}  // namespace kel::panel
