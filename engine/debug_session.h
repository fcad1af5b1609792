#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/breakpoint.h"
#include "engine/brick_state.h"
#include "engine/change_sinks.h"
#include "engine/interpreter.h"
#include "engine/limits.h"
#include "engine/moment.h"
#include "engine/run_record.h"
#include "engine/watch.h"

namespace kel::sim {

class Brick;

// A line a task ran while the session noted them: the command that began the step, and when.
struct LineRun {
  Moment moment;
  int task = 0;
  std::uint16_t origin = 0;  // the call of the download that made the command
  friend bool operator==(const LineRun&, const LineRun&) = default;
};

// A debugger's hold on a brick: while it is attached, the brick runs only when it is told to, it
// can stop before any command of any task, and it keeps its run (see RunRecord) so that it can go
// back to any moment of it and on from there, exactly as it went the first time. It drives the
// brick's own state with the brick's own interpreter, watched; it knows nothing of where the
// tasks came from, only of the calls (origins) that made their commands.
//
// The run is live while the brick stands at the newest moment it reached: what it does then is
// recorded in the history and kept. Gone back, it replays what ran, the kept copies taking the
// place of the inputs as they came; whatever changes the brick from outside there (a call, a
// person) starts a new run from that moment, and what followed it before is dropped. Going on
// past the newest moment makes it live again.
class DebugSession final : private Watch {
 public:
  enum class Phase : std::uint8_t { running, paused };
  // Why the session stands where it stands.
  enum class Reason : std::uint8_t {
    start,       // it began there: nothing of the run has run yet
    breakpoint,  // a breakpoint's command is about to run
    step,        // a step, forward or back, ended at the next (or last) step of its task
    moved,       // it was taken to a moment of the run (a time, the earliest moment kept)
    held,        // it was paused by hand
    taskEnded,   // the task being stepped ran to its end
    runEnded,    // no task runs any more
  };

  // Holds `brick` where it stands: every task stops, and the session pauses there, at the start
  // of the run it is about to record. The copies it keeps stay within `budget` bytes. The brick
  // must outlive it; only one session holds a brick at a time.
  explicit DebugSession(Brick& brick, std::size_t budget = RunRecord::kDefaultBudget);
  // Lets the brick go on as it stands; gone back, from that moment on (as a change there would).
  ~DebugSession();
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;

  Phase phase() const { return phase_; }
  bool paused() const { return phase_ == Phase::paused; }
  Reason reason() const { return reason_; }
  // The task the session follows: the one that met a breakpoint or was stepped; -1 before any.
  int task() const { return task_; }
  Moment moment() const { return momentOf(state()); }
  // When the session began, and from when it holds the run (later once copies were dropped).
  Moment begun() const { return begun_; }
  Moment heldFrom() const { return record_.front().moment; }
  // The newest moment the run reached.
  Moment frontier() const { return live_ ? moment() : record_.back().moment; }
  bool live() const { return live_; }
  // Where the last change in the past started a new run.
  std::optional<Moment> forkedAt() const { return forkedAt_; }
  const RunRecord& record() const { return record_; }
  // Moves whenever anything the session says moved (phase, reason, task, what it holds).
  std::uint64_t revision() const { return revision_; }

  // The breakpoints of `task` of the selected program, in place of those it had.
  void setBreakpoints(int task, std::vector<Breakpoint> breakpoints);
  void clearBreakpoints();
  std::span<const Breakpoint> breakpoints(int task) const;

  // Notes every step any task begins from now on, for takeLines(); off by default.
  void noteLines(bool on);
  std::vector<LineRun> takeLines();

  // Runs on from where it paused, in the time the brick is advanced by (see advance): at the
  // start from the first command, otherwise past the one it paused before.
  void resume();
  // Pauses where the brick stands.
  void pause();
  // Runs, as fast as it goes, until `task` (or, for -1 or a task that does not run, the one
  // followed, else the first that runs) is about to begin its next step, another task meets a
  // breakpoint, or that task ends. The clock moves as far as that takes. False when no task runs.
  bool step(int task);
  // While it runs: runs what is due up to `at`, as fast as it goes, unless it pauses first.
  void runUntil(VirtualTime at);
  // Back to the moment before `task` (as step chooses it) began the last step it began; false,
  // leaving the brick where it is, when none is held.
  bool stepBack(int task);
  // Back to the last moment a breakpoint's command was about to run, or else to the earliest
  // moment held.
  void continueBack();
  // To the moment at `at`, after everything due then has run; kept within what is held.
  void goTo(VirtualTime at);

  // What Brick::advanceTo does while the session holds it: runs, watched, up to `target` while
  // the session runs; nothing while it is paused. False when the command budget ran out first.
  bool advance(VirtualTime target);

 private:
  friend class Brick;
  enum class Mode : std::uint8_t { normal, travelling, scanningSteps, scanningBreakpoints };
  struct Seen {
    Moment moment;
    int task;
  };
  struct Marks {
    const TaskCode* code = nullptr;
    std::uint64_t generation = 0;
    std::vector<std::uint64_t> bits;
  };

  // The brick's own state and sinks.
  BrickState& state();
  const BrickState& state() const;
  ChangeSinks& sinks();

  // Whether a change from outside that `trial` made of the state changed it; Brick calls these
  // round each such change: fork before it where the brick stands in the past, keep after it.
  void beforeChange();
  void afterChange();

  // Watch
  std::span<const std::uint64_t> marked(int task, const TaskCode& code) override;
  bool before(const BrickState& state, int task, std::size_t at, Moment moment) override;
  bool ended(const BrickState& state, int task, Moment moment) override;
  bool hits(const BrickState& state, int task, std::uint16_t origin) const;
  void remark();

  // Runs on towards `target`, replaying the run kept while the brick stands in the past, for at
  // most `budget` commands.
  Interpreter::Advanced play(VirtualTime target, std::uint32_t budget);
  // Plays to exactly `moment`, or to `at` with everything due then, in the mode `mode`.
  void playTo(Moment moment);
  void playThrough(VirtualTime at);
  // Takes the brick from the copy `index` on to `moment` (or `at`), nothing pausing it.
  void travel(std::size_t index, Moment moment);
  // From the copy `index` to `end`, noting what the mode looks for in `seen_`.
  void scan(std::size_t index, Moment end, Mode mode, int task);
  // Back to the last moment before now that `mode` finds; false when there is none held.
  bool goBack(Mode mode, int task);
  // The copy `index` in the brick's place, telling of what moved.
  void load(std::size_t index);
  void keep();
  void leaveLive();
  void becomeLive();
  void fork();
  int followed(int task) const;
  void pauseFor(Reason reason);

  Brick& brick_;
  RunRecord record_;
  Moment begun_;
  Phase phase_ = Phase::paused;
  Reason reason_ = Reason::start;
  int task_ = -1;
  Mode mode_ = Mode::normal;
  int stepping_ = -1;           // the task a step waits for
  int scanned_ = -1;            // the task a scan notes the steps of
  std::optional<Moment> skip_;  // a moment paused at: going on, its command runs
  std::vector<Seen> seen_;
  bool live_ = true;
  std::size_t ahead_ = 0;  // while not live: the next copy the replay reaches
  History* history_ = nullptr;
  TaskEndWatcher* taskEnds_ = nullptr;
  std::optional<Moment> forkedAt_;
  std::array<std::vector<Breakpoint>, kTaskCount> breakpoints_;
  std::array<Marks, kTaskCount> marks_;
  std::uint64_t generation_ = 1;
  bool noting_ = false;
  std::vector<LineRun> lines_;
  std::uint64_t revision_ = 0;
};

}  // namespace kel::sim
