#pragma once

#include <cstdint>

#include "engine/brick_revisions.h"
#include "engine/change_log.h"
#include "engine/history.h"
#include "engine/signals.h"
#include "engine/virtual_time.h"

namespace kel::sim {

// Told as a task runs past its last command (not stopped from outside), in the middle of the
// brick's work: it may look at the brick but must neither change it nor throw.
class TaskEndWatcher {
 public:
  virtual void taskEnded(int task) = 0;

 protected:
  ~TaskEndWatcher() = default;
};

// Where the changes of a brick's state go besides the state itself: its revisions, the log of
// the changes the control reports as events, the history of the outputs and readings, and who
// hears of a task's end. The state is a plain value; whatever runs it hands it these.
struct ChangeSinks {
  BrickRevisions revisions;
  ChangeLog log;
  History* history = nullptr;
  TaskEndWatcher* taskEnds = nullptr;

  // An output went on or off, or turned: what a busy task does most, kept inline.
  [[gnu::always_inline]] void powerChanged(VirtualTime at, int output, bool on) {
    ++revisions.state;
    if (history) history->record(at, powerSignal(output), on ? 1 : 0);
  }
  void directionChanged(VirtualTime at, int output, bool forward) {
    ++revisions.state;
    if (history) history->record(at, directionSignal(output), forward ? 1 : 0);
  }
  // Something of an input changed (its setup or what it sees); readingChanged follows when what
  // it reads changed too.
  void inputChanged() { ++revisions.state; }
  void readingChanged(VirtualTime at, int input, std::int16_t value) {
    log.input(input, value);
    if (history) history->record(at, readingSignal(input), value);
  }
  void variableChanged(int index, std::int16_t value) {
    ++revisions.state;
    log.variable(index, value);
  }
  void taskEnded(int task) {
    ++revisions.running;
    if (taskEnds) taskEnds->taskEnded(task);
  }
  void brickReset(VirtualTime at) {
    if (history) history->recordReset(at);
  }
};

}  // namespace kel::sim
