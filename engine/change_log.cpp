/*
 * Gathers changes until take() hands them over, with where_ leading back to the pending entry of
 * an input or variable.
 */
#include "engine/change_log.h"

#include <utility>

namespace kel::sim {

void ChangeLog::enable(bool on) {
  enabled_ = on;
  if (!on) take();
}

void ChangeLog::note(Change::Kind kind, int slot, std::int16_t value) {
  if (!enabled_) return;
  auto& at = where_[static_cast<std::size_t>(slot)];
  // A repeated change overwrites its entry in place: a variable set to 1, then 2, leaves one entry
  // holding 2.
  if (at != 0) {
    pending_[at - 1u].value = value;
    return;
  }
  const auto number =
      static_cast<std::int16_t>(kind == Change::Kind::input ? slot : slot - kInputCount);
  pending_.push_back({kind, number, value});
  at = static_cast<std::uint16_t>(pending_.size());
}

void ChangeLog::download(std::int16_t number, std::int16_t error) {
  if (enabled_) pending_.push_back({Change::Kind::download, number, error});
}

std::vector<Change> ChangeLog::take() {
  // Must be cleared together with pending_, or note() would write to positions that are gone.
  where_.fill(0);
  return std::exchange(pending_, {});
}

}  // namespace kel::sim
