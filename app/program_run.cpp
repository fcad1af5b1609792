#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include "app/form1_definition.h"
#include "app/inputs_file.h"
#include "app/output_target.h"
#include "app/program.h"
#include "app/program_commands.h"
#include "app/program_debug.h"
#include "brick/spirit.h"
#include "engine/input_changes.h"
#include "language/download.h"
#include "panel/panel_model.h"
#include "panel/timeline_file.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "platform/text/diagnostic_line.h"
#include "platform/text/translate.h"
#include "platform/text/word_list.h"
#include "simulator/brick_access.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"

namespace kel::app {

namespace {

using text::format;
using text::tr;

std::string taskList(const std::vector<int>& tasks) {
  std::vector<std::string> numbers;
  for (const int task : tasks) numbers.push_back(std::to_string(task));
  return text::andList(numbers);
}

// The tasks to start, in the order of their numbers; throws UsageError for a task the text
// does not describe.
std::vector<int> tasksToStart(const std::string& path, const language::Compiled& compiled,
                              const std::vector<int>& asked) {
  std::vector<int> described = compiled.tasks;
  std::sort(described.begin(), described.end());
  for (const int task : asked) {
    if (!std::binary_search(described.begin(), described.end(), task)) {
      if (described.empty()) {
        throw UsageError(Message("--task %1$s: %2$s describes no task %1$s, nor any other", task,
                                 textName(path)));
      }
      throw UsageError(Message("--task %1$s: %2$s describes no task %1$s (its tasks: %3$s)", task,
                               textName(path), taskList(described)));
    }
  }
  return asked.empty() ? described : asked;
}

}  // namespace

int runProgramFile(const std::string& path, const RunOptions& options,
                   console::StandardStreams& streams) {
  std::ostream& errors = streams.errors();
  const auto refused = [&](const UsageError& error) {
    errors << usageLine(text::said(error)) << '\n';
    return 2;
  };
  // Before anything is read or written: a CSV that would take the place of what the run reads
  // is refused, and one that goes to standard output takes the trace and the notes' place there.
  OutputPlace csvPlace = OutputPlace::named;
  if (options.csv) {
    std::vector<ReadFile> reads{{path, ReadFile::Kind::programText}};
    if (options.inputs) reads.push_back({*options.inputs, ReadFile::Kind::inputsFile});
    try {
      csvPlace = outputPlace("--csv", *options.csv, reads);
    } catch (const UsageError& error) {
      return refused(error);
    }
  }
  std::ostream& report = csvPlace == OutputPlace::standardOutput ? errors : streams.out();

  const auto read = readProgram(path, streams);
  if (!read) return 1;
  const language::Compiled* const compiled = &read->compiled;
  std::vector<int> tasks;
  debugger::Breakpoints breakpoints;
  try {
    tasks = tasksToStart(path, *compiled, options.tasks);
    setBreakpoints(textName(path), read->text, options.breaks, breakpoints);
  } catch (const UsageError& error) {
    return refused(error);
  }
  if (tasks.empty()) {
    errors << format(tr("%1$s: %2$s: the text describes no task to run"), kProgramTitle,
                     textName(path))
           << '\n';
    return 1;
  }
  std::vector<sim::InputChange> changes;
  if (options.inputs) {
    auto read = readInputsFile(*options.inputs, streams);
    if (!read) return 1;
    changes = std::move(*read);
  }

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
  // The panel's notes of tasks that ended with outputs on, as the panel would show them.
  const panel::PanelModel notes(runtime);
  // Every call the brick received since the last look, oldest first (the trace keeps the
  // newest first).
  std::size_t shown = runtime.trace().recorded();
  const auto traced = [&] {
    const sim::CallTrace& trace = runtime.trace();
    if (options.trace) {
      for (std::size_t i = std::min(trace.recorded() - shown, trace.size()); i-- > 0;) {
        report << trace[i].text() << '\n';
      }
    }
    shown = trace.recorded();
  };
  const auto downloadFailed = [&](const language::DownloadError& error) {
    traced();
    errors << text::diagnosticLine(textName(path), error.line(), text::Severity::error,
                                   text::said(error))
           << '\n';
    return 1;
  };

  sim::Brick& brick = access->brick();
  auto next = changes.begin();
  const auto changesUpTo = [&](sim::VirtualTime until) {
    for (; next != changes.end() && next->at <= until; ++next) {
      // Each advance runs a bounded number of commands, so a task that never waits still ends.
      while (!brick.advanceTo(next->at)) {
      }
      sim::applyInputChange(brick, *next);
    }
  };
  // What a person did before the tasks start is done before they start, so that they meet it.
  changesUpTo(brick.now());
  const auto length = std::chrono::milliseconds(std::llround(options.seconds * 1000));
  const sim::VirtualTime start = brick.now();
  const sim::VirtualTime end = start + length;
  bool paused = false;
  if (!options.breaks.empty() || options.lines) {
    // Under the debugger, which downloads the text and starts the tasks itself; once no
    // breakpoint can come any more (every task ended, or the time is up), the run goes on as
    // any other.
    debugger::Debugger debugged(spirit);
    debugged.breakpoints() = std::move(breakpoints);
    debugged.noteLines(options.lines);
    try {
      debugged.start(read->text, tasks);
      traced();
    } catch (const language::DownloadError& error) {
      return downloadFailed(error);
    } catch (const kel::Error& error) {
      traced();
      errors << kProgramTitle << ": " << textName(path) << ": " << text::said(error) << '\n';
      return 1;
    }
    const auto doneBy = [&](std::int32_t at) -> std::optional<std::int32_t> {
      for (; next != changes.end() && next->at <= start + sim::VirtualTime(at); ++next) {
        sim::applyInputChange(brick, *next);
      }
      if (next == changes.end()) return std::nullopt;
      return static_cast<std::int32_t>((next->at - start).count());
    };
    paused = runToBreakpoint(debugged, read->text, options.lines,
                             static_cast<std::int32_t>(length.count()), doneBy, report);
    if (paused) {
      report << textName(path) << ":" << pauseReport(debugged.shown());
    } else {
      debugged.release();
    }
  } else {
    try {
      language::download(*compiled, spirit, [&](const language::Call&) { traced(); });
    } catch (const language::DownloadError& error) {
      return downloadFailed(error);
    }
    for (const int task : tasks) {
      try {
        spirit.RunTask(static_cast<std::int16_t>(task));
        traced();
      } catch (const kel::Error& error) {
        traced();
        errors << format(tr("%1$s: %2$s: task %3$s did not start: %4$s"), kProgramTitle,
                         textName(path), task, text::said(error))
               << '\n';
        return 1;
      }
    }
  }
  if (!paused) {
    changesUpTo(end);
    while (!brick.advanceTo(end)) {
    }
    const auto& ended = notes.endNotes();
    for (auto note = ended.rbegin(); note != ended.rend(); ++note) report << note->text() << '\n';
  }

  if (options.csv) {
    switch (csvPlace) {
      case OutputPlace::standardOutput:
        streams.out() << runtime.history().csv();
        break;
      case OutputPlace::standardError:
        errors << runtime.history().csv();
        break;
      case OutputPlace::named:
        try {
          panel::saveTimelineCsv(*options.csv, runtime.history(), file::Streams::taken);
        } catch (const kel::Error& error) {
          errors << kProgramTitle << ": " << text::said(error) << '\n';
          return 1;
        }
        break;
    }
  }
  return 0;
}

}  // namespace kel::app
