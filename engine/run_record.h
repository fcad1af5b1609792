#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/brick_state.h"
#include "engine/moment.h"

namespace kel::sim {

// A copy of the brick that a debugged run kept: its state at `moment`, and how many changes the
// history had taken by then, so that the history can be cut back to it.
struct KeptState {
  Moment moment;
  BrickState state;
  std::uint64_t historyChanges = 0;
  std::size_t bytes = 0;  // what keeping it takes, itself and its share of the heap
};

// The copies a debugged run keeps of the brick, in the order of their moments: one wherever
// something from outside changed the brick (a call, a person's hand), and one every so many
// commands between. Any moment of the run is then the nearest copy before it and a replay of the
// commands from there, which the brick, being deterministic, runs exactly as it ran the first
// time. Their memory is bounded: past the budget the oldest copies go first, so the record then
// holds the run from a later moment on.
class RunRecord {
 public:
  // 60 MiB for the copies, so that the whole of what a debugged run keeps stays within 64 MiB.
  static constexpr std::size_t kDefaultBudget = std::size_t{60} << 20;

  explicit RunRecord(std::size_t budget = kDefaultBudget) : budget_(budget) {}

  bool empty() const { return copies_.empty(); }
  std::size_t size() const { return copies_.size(); }
  const KeptState& operator[](std::size_t i) const { return copies_[i]; }
  const KeptState& front() const { return copies_.front(); }
  const KeptState& back() const { return copies_.back(); }
  std::size_t bytes() const { return bytes_; }
  // How many copies went for the budget since the record began.
  std::uint64_t dropped() const { return dropped_; }

  // Keeps `state` at its moment, after every copy kept so far (none may be later); one at the
  // same moment gives way to it. Then drops the oldest while over budget, never the newest.
  void keep(const BrickState& state, std::uint64_t historyChanges);
  // Forgets every copy after `moment`.
  void dropAfter(Moment moment);

  // The last copy before `moment` (strictly), at or before it, or at or before the time `at`;
  // size() when there is none.
  std::size_t lastBefore(Moment moment) const;
  std::size_t lastAtOrBefore(Moment moment) const;
  std::size_t lastAtOrBefore(VirtualTime at) const;

 private:
  std::size_t budget_;
  std::deque<KeptState> copies_;
  std::size_t bytes_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace kel::sim
