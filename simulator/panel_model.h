#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/brick.h"
#include "simulator/call_trace.h"
#include "simulator/history.h"
#include "simulator/virtual_clock.h"

namespace kel::sim {

// One task of the selected program as the panel lists it.
struct TaskListing {
  int task = 0;
  std::shared_ptr<const TaskCode> code;    // keeps the listing alive while a view holds it
  std::optional<std::size_t> currentLine;  // the line a running task is at
  bool running = false;
};

struct VariableValue {
  int index = 0;
  std::int16_t value = 0;
  friend bool operator==(VariableValue, VariableValue) = default;
};

// The selected program's tasks and the variables they use, with their values now.
struct ProgramView {
  int program = 0;
  std::vector<TaskListing> tasks;
  std::vector<VariableValue> variables;
};

// A task that ran to its end with outputs still on: the brick keeps driving them.
struct TaskEndNote {
  VirtualTime at{};
  int task = 0;
  OutputMask leftOn = 0;
  // "Task 0 ended at 10.000 s and left output B on."
  std::string text() const;
};

// What a person can do to an input by hand, by the kind of sensor set up on it.
enum class HandControl : std::uint8_t {
  touch,  // a press-and-hold button and a "held" toggle
  light,  // a level of 0 to 100 %
  raw,    // a raw level of 0 to 1023
};
HandControl handControlFor(SensorKind kind);

// Everything the brick's panel shows and does, kept apart from any window: the history of the
// outputs and readings over virtual time, the calls the brick received, the notes about tasks
// that ended with outputs on, the clock's controls and the sensors by hand. It watches the brick
// from its construction on; only one model may watch a brick at a time.
class PanelModel final : private StateWatcher {
 public:
  static constexpr std::size_t kNoteCapacity = 8;

  // Told once after a change of the brick's outside operations when anything the panel shows
  // moved; never in the middle of the brick's work.
  class Observer {
   public:
    virtual void panelChanged() = 0;

   protected:
    ~Observer() = default;
  };

  PanelModel(Brick& brick, VirtualClock::Real now);
  ~PanelModel();
  PanelModel(const PanelModel&) = delete;
  PanelModel& operator=(const PanelModel&) = delete;

  Brick& brick() { return brick_; }
  const History& history() const { return history_; }
  CallTrace& trace() { return trace_; }
  const CallTrace& trace() const { return trace_; }
  const VirtualClock& clock() const { return clock_; }
  const std::deque<TaskEndNote>& endNotes() const { return notes_; }  // newest first
  ProgramView program() const;

  // Counts every change the panel shows (history, notes, trace), so that a view repaints only
  // when it moved.
  std::uint64_t revision() const { return revision_ + trace_.recorded(); }
  // One observer (the open panel); null detaches it.
  void setObserver(Observer* observer) { observer_ = observer; }
  // Called by the control after each of its outermost operations: tells the observer when the
  // revision moved since the last time.
  void notify();

  HandControl handControl(int input) const;
  // The press-and-hold button and the "held" toggle of a touch input: the contact is closed
  // while either holds it.
  void holdButton(int input, bool down);
  void setHeld(int input, bool held);
  bool held(int input) const { return held_[checked(input)]; }
  void setLight(int input, int percent);
  void setRaw(int input, int level);

  // From `now` on the clock goes on from where the brick stands.
  void anchorClock(VirtualClock::Real now) { clock_.anchor(now, brick_.now()); }
  // Brings the brick to the clock's time at `now`. The controls below each end with it, so that
  // the brick's listener hears of the change and asks for its next wake-up on the new clock.
  void follow(VirtualClock::Real now);
  void pause(VirtualClock::Real now);
  void resume(VirtualClock::Real now);
  void setSpeed(int factor, VirtualClock::Real now);
  // Pauses, then moves the clock to the next moment a task is due and runs what is due then;
  // that moment, or nothing when no task runs (the clock then stays where it is).
  std::optional<VirtualTime> step(VirtualClock::Real now);
  // Stops every task and output; the programs stay (see Brick::reset).
  void reset() { brick_.reset(); }

 private:
  void outputChanged(int output, OutputState state) override;
  void readingChanged(int input, std::int16_t value) override;
  void taskEnded(int task) override;
  static std::size_t checked(int input);
  void pressFromHand(int input);

  Brick& brick_;
  History history_;
  CallTrace trace_;
  VirtualClock clock_;
  std::deque<TaskEndNote> notes_;
  std::array<bool, kInputCount> buttonDown_{};
  std::array<bool, kInputCount> held_{};
  std::uint64_t revision_ = 0;
  Observer* observer_ = nullptr;
  std::uint64_t notified_ = 0;
  bool clockChanged_ = false;
};

}  // namespace kel::sim
