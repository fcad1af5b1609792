#pragma once

#include <optional>

#include "simulator/brick_runtime.h"

namespace kel::panel {

// What of the panel is shown again, each part when an aspect it shows moved:
//   the brick drawn large: the outputs, inputs and variables, which tasks run, the programs
//     stored and selected, power and link;
//   the program's lines, whole: the programs, which tasks run (their headings, the notes about
//     tasks that ended); only their marks and values: where tasks stand, the variables;
//   the timeline: its history and the clock's pause, speed and steps;
//   the call list, the clock's controls, the inputs' controls: the trace, the clock, the state.
struct PanelChanges {
  bool brick = false;
  bool programWhole = false;
  bool programMarks = false;
  bool timeline = false;
  bool trace = false;
  bool clock = false;
  bool inputs = false;
  bool any = false;
  friend bool operator==(const PanelChanges&, const PanelChanges&) = default;
};

PanelChanges changesBetween(const sim::BrickRuntime::Revisions& shown,
                            const sim::BrickRuntime::Revisions& now);

// The revisions the panel showed last; nothing shown yet moves everything.
class ShownRevisions {
 public:
  // What moved since the last take, and the numbers of `now` kept for the next.
  PanelChanges take(const sim::BrickRuntime::Revisions& now);
  // The panel closed: when it opens again, everything is shown anew.
  void forget() { shown_.reset(); }

 private:
  std::optional<sim::BrickRuntime::Revisions> shown_;
};

}  // namespace kel::panel
