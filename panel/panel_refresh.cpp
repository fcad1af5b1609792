#include "panel/panel_refresh.h"

namespace kel::panel {

PanelChanges changesBetween(const sim::BrickRuntime::Revisions& shown,
                            const sim::BrickRuntime::Revisions& now) {
  const sim::BrickRevisions& was = shown.brick;
  const sim::BrickRevisions& is = now.brick;
  const bool state = is.state != was.state;
  const bool running = is.running != was.running;
  const bool positions = is.positions != was.positions;
  const bool programs = is.programs != was.programs;
  const bool power = is.power != was.power;
  PanelChanges changes;
  changes.brick = state || running || programs || power;
  changes.programWhole = programs || running;
  changes.programMarks = !changes.programWhole && (positions || state);
  changes.timeline =
      now.history != shown.history || now.clock != shown.clock || now.debug != shown.debug;
  changes.trace = now.trace != shown.trace;
  changes.clock = now.clock != shown.clock;
  changes.inputs = state;
  changes.any = now != shown;
  return changes;
}

PanelChanges ShownRevisions::take(const sim::BrickRuntime::Revisions& now) {
  PanelChanges changes;
  if (shown_) {
    changes = changesBetween(*shown_, now);
  } else {
    changes = {true, true, false, true, true, true, true, true};
  }
  shown_ = now;
  return changes;
}

}  // namespace kel::panel
