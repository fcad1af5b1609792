#include "engine/program_listing.h"

namespace kel::sim {

std::string programHeading(int program) {
  return "Program " + std::to_string(program);
}

std::string taskHeading(int task) {
  return "Task " + std::to_string(task);
}

std::string programListingText(const BrickState& state) {
  const int program = state.selectedProgram();
  std::string text = programHeading(program) + '\n';
  for (int task = 0; task < kTaskCount; ++task) {
    const SharedTaskCode& code = state.taskCode(program, task);
    if (!code) continue;
    text += taskHeading(task) + '\n';
    for (const Listing::Line& line : code->listing.lines) {
      text.append(static_cast<std::size_t>(2 * (line.depth + 1)), ' ');
      text += line.text;
      text += '\n';
    }
  }
  return text;
}

}  // namespace kel::sim
