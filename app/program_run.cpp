#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include "app/form1_definition.h"
#include "app/program.h"
#include "app/program_commands.h"
#include "brick/spirit.h"
#include "language/download.h"
#include "panel/timeline_file.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "simulator/brick_access.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"

namespace kel::app {

int runProgramFile(const std::string& path, const RunOptions& options, std::ostream& out,
                   std::ostream& errors) {
  const auto compiled = compiledFile(path, errors);
  if (!compiled) return 1;
  // The simulated brick alone, on every system: a run in virtual time needs the brick's own
  // clock, which a brick control registered on Windows does not offer, and the same text then
  // gives the same CSV on every machine.
  com::ClassRegistry registry;
  sim::registerSimulatedBrick(registry);
  brick::TSpirit spirit("Spirit1", registry, form1::kSpirit1State);
  const auto control = com::ComPtr<com::Unknown>::retain(&spirit.control());
  com::ComPtr<sim::BrickAccess> access;
  com::ComPtr<sim::PanelAccess> panel;
  com::check(control.query(access));
  com::check(control.query(panel));
  sim::BrickRuntime& runtime = panel->runtime();
  // Every call the brick received since the last look, oldest first (the trace keeps the
  // newest first).
  std::size_t shown = runtime.trace().recorded();
  const auto traced = [&] {
    const sim::CallTrace& trace = runtime.trace();
    if (options.trace) {
      for (std::size_t i = std::min(trace.recorded() - shown, trace.size()); i-- > 0;) {
        out << trace[i].text() << '\n';
      }
    }
    shown = trace.recorded();
  };
  try {
    language::download(*compiled, spirit, [&](const language::Call&) { traced(); });
  } catch (const language::DownloadError& error) {
    traced();
    errors << path << ":" << error.line() << ": error: " << error.what() << '\n';
    return 1;
  }
  const auto& tasks = compiled->tasks;
  const int task =
      std::find(tasks.begin(), tasks.end(), 0) != tasks.end() ? 0 : compiled->firstTask;
  try {
    spirit.RunTask(static_cast<std::int16_t>(task));
    traced();
  } catch (const kel::Error& error) {
    traced();
    errors << kProgramTitle << ": " << path << ": task " << task
           << " did not start: " << error.what() << '\n';
    return 1;
  }
  sim::Brick& brick = access->brick();
  const auto length = std::chrono::milliseconds(std::llround(options.seconds * 1000));
  const sim::VirtualTime end = brick.now() + length;
  // Each advance runs a bounded number of commands, so a task that never waits still ends.
  while (!brick.advanceTo(end)) {
  }
  if (options.csv) {
    try {
      panel::saveTimelineCsv(*options.csv, runtime.history());
    } catch (const kel::Error& error) {
      errors << kProgramTitle << ": " << error.what() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace kel::app
