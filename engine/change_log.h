#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/limits.h"

namespace kel::sim {

// A change the control reports as an event.
struct Change {
  enum class Kind : std::uint8_t { input, variable, download };
  Kind kind = Kind::input;
  std::int16_t number = 0;  // input or variable index; for a download, its running number
  std::int16_t value = 0;   // the new value; for a download, its error code
  friend constexpr bool operator==(Change, Change) = default;
};

// The changes not yet reported. Several changes of one input or variable before the next report
// are folded into one with the latest value, so the log stays small however busy a task is.
class ChangeLog {
 public:
  // Off by default: a brick nobody listens to keeps no log.
  void enable(bool on);
  bool enabled() const { return enabled_; }

  void input(int index, std::int16_t value) { note(Change::Kind::input, index, value); }
  void variable(int index, std::int16_t value) {
    note(Change::Kind::variable, kInputCount + index, value);
  }
  void download(std::int16_t number, std::int16_t error);

  std::vector<Change> take();

 private:
  void note(Change::Kind kind, int slot, std::int16_t value);

  bool enabled_ = false;
  std::vector<Change> pending_;
  // Position + 1 in pending_ of each input's and variable's change, 0 when none is pending.
  std::array<std::uint16_t, kInputCount + kVariableCount> where_{};
};

}  // namespace kel::sim
