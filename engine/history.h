#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/signals.h"
#include "engine/virtual_time.h"

namespace kel::sim {

// One change of one signal.
struct Sample {
  VirtualTime at{};
  std::int16_t value = 0;
  std::uint8_t signal = 0;
  friend constexpr bool operator==(Sample, Sample) = default;
};

// The brick's recent past, as a logic analyser keeps it: a bounded ring of changes in the order
// of virtual time. It keeps the last kWindow of virtual time and at most `capacity` changes,
// whichever is less, so its memory is bounded however long or busy a run is; what falls out of
// the ring is folded into the values the history starts with. The ring grows to its capacity only
// as changes come, so a brick nobody looks at costs next to nothing.
class History {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 16;  // 512 KiB of changes
  static constexpr std::size_t kChangeBytes = 8;  // what one change takes in the ring
  static constexpr VirtualTime kWindow = std::chrono::minutes(10);

  explicit History(std::size_t capacity = kDefaultCapacity);

  // Forgets everything and starts again from `values` at `at`.
  void restart(VirtualTime at, const SignalValues& values);
  // Notes a change at `at` (never before the last one); a value that does not change the signal
  // is not a change and is dropped. A busy task makes millions of changes a second, every one of
  // which comes here, so it is kept short and inline.
  void record(VirtualTime at, int signal, std::int16_t value);
  // Moves whenever anything kept here does (a change, a reset, a restart), never back.
  std::uint64_t revision() const { return revision_; }
  // How many changes it took since it started, those it has dropped since included.
  std::uint64_t changesRecorded() const { return recorded_; }
  // Forgets the changes it took after the first `changes`, and the resets after `at`, as if they
  // had never come (a debugger's run went another way from there); `values` are the signals'
  // values after those first changes. Where the cut lies before the oldest change it still
  // holds, it starts again from `values` at `at`.
  void truncate(std::uint64_t changes, VirtualTime at, const SignalValues& values);

  // From when on the history knows every signal, and their values then.
  VirtualTime start() const { return start_; }
  const SignalValues& startValues() const { return startValues_; }
  // The values after the last change.
  const SignalValues& current() const { return current_; }
  // The value of `signal` at `at` (after the changes at that instant); before start(), the value
  // at start().
  std::int16_t valueAt(int signal, VirtualTime at) const;

  // Notes that the brick was reset at `at` (never before the last change). The latest
  // kResetCapacity resets within the history are kept, oldest first.
  static constexpr std::size_t kResetCapacity = 64;
  void recordReset(VirtualTime at);
  const std::deque<VirtualTime>& resets() const { return resets_; }

  // The changes, oldest first.
  std::size_t size() const { return count_; }
  Sample operator[](std::size_t i) const { return ring_[slot(i)].unpacked(); }
  // The first change at or after `at` (size() when there is none).
  std::size_t firstAtOrAfter(VirtualTime at) const;

  // One row per change, "time_ms,signal,value", after a header and one row per signal with its
  // value at start().
  std::string csv() const;

 private:
  static constexpr std::size_t kBlock = 1024;  // changes between two kept snapshots

  // A sample in eight bytes, so that the ring of a busy run stays small in the cache: the time
  // in the upper 40 bits (34 years of milliseconds), then the value and the signal.
  class Packed {
   public:
    Packed() = default;
    explicit Packed(const Sample& sample)
        : bits_(static_cast<std::uint64_t>(sample.at.count()) << 24 |
                std::uint64_t{static_cast<std::uint16_t>(sample.value)} << 8 | sample.signal) {}
    VirtualTime at() const { return VirtualTime(static_cast<VirtualTime::rep>(bits_ >> 24)); }
    std::int16_t value() const { return static_cast<std::int16_t>(bits_ >> 8); }
    std::uint8_t signal() const { return static_cast<std::uint8_t>(bits_); }
    Sample unpacked() const { return {at(), value(), signal()}; }

   private:
    std::uint64_t bits_ = 0;
  };
  static_assert(sizeof(Packed) == kChangeBytes);

  // Where change i (0 the oldest) lies in the ring.
  std::size_t slot(std::size_t i) const {
    const std::size_t at = head_ + i;
    return at < ring_.size() ? at : at - ring_.size();
  }
  void dropOldest();
  // Every case but the one the ring is full in and no snapshot is due.
  void recordAnyway(VirtualTime at, int signal, std::int16_t value);
  std::uint64_t oldestSequence() const { return recorded_ - count_; }

  std::size_t capacity_;
  std::vector<Packed> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::uint64_t recorded_ = 0;  // changes recorded since the restart, including dropped ones
  // The values before change number k * kBlock, for the blocks still in the ring, so that
  // valueAt never walks more than one block.
  std::vector<SignalValues> snapshots_;
  VirtualTime start_{};
  SignalValues startValues_{};
  SignalValues current_{};
  std::deque<VirtualTime> resets_;
  std::uint64_t revision_ = 0;
};

// Once a busy task has filled the ring, this is the way nearly every change takes: the newest
// takes the oldest's place.
[[gnu::always_inline]] inline void History::record(VirtualTime at, int signal, std::int16_t value) {
  const auto index = static_cast<std::size_t>(signal);
  if (current_[index] == value) return;
  if (count_ != capacity_ || recorded_ % kBlock == 0) [[unlikely]] {
    recordAnyway(at, signal, value);
    return;
  }
  ++revision_;
  Packed& slot = ring_[head_];
  startValues_[slot.signal()] = slot.value();
  start_ = slot.at();
  slot = Packed({at, value, static_cast<std::uint8_t>(signal)});
  head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
  ++recorded_;
  current_[index] = value;
  while (!resets_.empty() && resets_.front() < start_) resets_.pop_front();
  // The new one is never out of the window; older ones may be.
  while (ring_[head_].at() < at - kWindow) dropOldest();
}

}  // namespace kel::sim
