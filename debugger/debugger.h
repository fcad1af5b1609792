#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brick/spirit_debugger.h"
#include "brick_interface/debugging.h"
#include "debugger/breakpoints.h"
#include "debugger/source_map.h"
#include "language/brick_codes.h"
#include "language/compile.h"
#include "platform/error/error.h"

namespace kel::brick {
class TSpirit;
}

namespace kel::debugger {

using Reason = brick_interface::debugger::Reason;

// The brick control is not the simulated brick: it has no debugger.
class NotSimulatedError : public kel::Error {
 public:
  using kel::Error::Error;
};

// The moment a debugged run stands at, as the debugger shows it.
struct Shown {
  bool held = false;    // a run is being debugged
  bool paused = false;  // and stands still
  Reason reason = Reason::start;
  int task = -1;  // the task followed (the one that met a breakpoint or was stepped)
  int line = 0;   // the line of the text it is about to run (or waits in); 0: none
  std::array<int, language::codes::kTaskCount> lines{};  // each task's line; 0: it does not run
  std::int32_t time = 0;                                 // milliseconds since Debug started the run
  std::int32_t clock = 0;                                // the brick's clock, in milliseconds
  std::int32_t heldFrom = 0;                             // since Debug, from when the run is held
  std::int32_t frontier = 0;  // since Debug, the newest moment the run reached
  bool powered = true;
  struct Variable {
    int index = 0;
    std::int16_t value = 0;
    bool changed = false;  // by the last move of the run
  };
  std::vector<Variable> variables;  // those the program uses
  struct Output {
    bool on = false;
    bool forward = true;
    bool changed = false;
  };
  std::array<Output, language::codes::kOutputCount> outputs{};
  struct Reading {
    std::int16_t value = 0;
    bool changed = false;
  };
  std::array<Reading, language::codes::kInputCount> readings{};
  std::string status;  // "Paused at line 5 of task 0 at 1.250 s"
};

// A line a task ran, as the debugger noted it.
struct LineRan {
  std::int32_t time = 0;  // milliseconds since Debug started the run
  int task = 0;
  int line = 0;
  friend bool operator==(const LineRan&, const LineRan&) = default;
};

// The debugger's model: the breakpoints on the lines of a program text, the map from the brick's
// commands to those lines, and the moment the debugged run stands at. The editor and the command
// line show it and give it their commands; it reaches the brick only through the control's
// debugging interface (brick::SpiritDebugger), which only the simulated brick answers, wherever
// it runs. Refusals throw kel::Error with the words a person sees.
class Debugger {
 public:
  class Observer {
   public:
    virtual void debuggerChanged() = 0;

   protected:
    ~Observer() = default;
  };

  // `spirit` is the brick control of the window, which outlives the debugger.
  explicit Debugger(brick::TSpirit& spirit) : spirit_(spirit) {}

  void setObserver(Observer* observer) { observer_ = observer; }
  Breakpoints& breakpoints() { return breakpoints_; }
  const Breakpoints& breakpoints() const { return breakpoints_; }
  const Shown& shown() const { return shown_; }
  const SourceMap& map() const { return map_; }
  bool held() const { return shown_.held; }
  bool paused() const { return shown_.held && shown_.paused; }

  // Debug: checks `text`; when it has faults, sends nothing and returns them. Otherwise holds the
  // brick (every task stops), downloads the text as Download does, sends the breakpoints, starts
  // every task it describes (or those of `tasks`) in the order of their numbers, and lets the run
  // go until a breakpoint. Throws NotSimulatedError, sending nothing, when the control is not the
  // simulated brick, and the brick's refusal (a download under way, say) or the download's as
  // they come.
  // `stepping` pauses it before the first line of the first task instead (Step on a text not yet
  // debugged).
  language::Compiled start(std::string_view text, std::span<const int> tasks = {},
                           bool stepping = false);

  // While held: Continue, Step (the task followed), Step back, Continue back, pause where it
  // stands, and to `time` (milliseconds since Debug) of the run.
  void resume();
  void pause();
  void step();
  void stepBack();
  void continueBack();
  void goTo(std::int32_t time);
  // While the run goes, runs it as fast as it goes to `time` (milliseconds since Debug) or a
  // breakpoint; paused, it stays.
  void runUntil(std::int32_t time);
  // Stop: every task stops and the brick is let go; the status says why.
  enum class Why { asked, textChanged, closed };
  void stop(Why why = Why::asked);
  // Lets the brick go on as it stands, its tasks running, with nothing more to debug.
  void release();
  // Sets variable `index` to the number `typed`, while paused; refused with words that say why
  // when it is no number the brick takes, and the value is kept.
  void setVariable(int index, std::string_view typed);

  // Notes the lines the tasks run from now on (or from the start of the next run), for
  // takeLines.
  void noteLines(bool on);
  std::vector<LineRan> takeLines();

  // Asks whether anything moved since it last looked (the panel, a breakpoint met while
  // running) and, if so, looks again and tells the observer.
  void poll();
  // The breakpoints changed: sends them again while held.
  void breakpointsChanged();

 private:
  brick::SpiritDebugger& brick();
  template <class Command>
  void command(const Command& act);
  void sendBreakpoints();
  // Looks at the brick again, marking what changed since the moment shown before.
  void refresh();
  void tell();
  std::string statusText() const;

  brick::TSpirit& spirit_;
  std::optional<brick::SpiritDebugger> brick_;
  Breakpoints breakpoints_;
  SourceMap map_;
  std::vector<int> variables_;
  std::vector<int> tasks_;
  std::int32_t begun_ = 0;
  std::int32_t revision_ = -1;
  std::int32_t forkNoted_ = -1;  // the last new run's start the status told of
  bool showFork_ = false;        // until the next command
  std::uint64_t sentBreakpoints_ = 0;
  bool noting_ = false;
  std::string stopped_;  // why the last run was stopped, for the status
  Shown shown_;
  Observer* observer_ = nullptr;
};

}  // namespace kel::debugger
