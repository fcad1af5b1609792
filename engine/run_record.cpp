#include "engine/run_record.h"

#include <algorithm>

namespace kel::sim {

namespace {

// The deque's own share of a copy besides the copy: its block map, about a pointer a copy.
constexpr std::size_t kPlaceBytes = sizeof(void*);

}  // namespace

void RunRecord::keep(const BrickState& state, std::uint64_t historyChanges) {
  const Moment moment = momentOf(state);
  if (!copies_.empty() && copies_.back().moment == moment) {
    bytes_ -= copies_.back().bytes;
    copies_.pop_back();
  }
  const std::size_t bytes = sizeof(KeptState) + kPlaceBytes + state.heapBytes();
  copies_.push_back({moment, state, historyChanges, bytes});
  bytes_ += bytes;
  while (bytes_ > budget_ && copies_.size() > 1) {
    bytes_ -= copies_.front().bytes;
    copies_.pop_front();
    ++dropped_;
  }
}

void RunRecord::dropAfter(Moment moment) {
  while (!copies_.empty() && copies_.back().moment > moment) {
    bytes_ -= copies_.back().bytes;
    copies_.pop_back();
  }
}

std::size_t RunRecord::lastBefore(Moment moment) const {
  const auto after =
      std::lower_bound(copies_.begin(), copies_.end(), moment,
                       [](const KeptState& copy, Moment m) { return copy.moment < m; });
  return after == copies_.begin() ? size() : static_cast<std::size_t>(after - copies_.begin()) - 1;
}

std::size_t RunRecord::lastAtOrBefore(Moment moment) const {
  const auto after =
      std::upper_bound(copies_.begin(), copies_.end(), moment,
                       [](Moment m, const KeptState& copy) { return m < copy.moment; });
  return after == copies_.begin() ? size() : static_cast<std::size_t>(after - copies_.begin()) - 1;
}

std::size_t RunRecord::lastAtOrBefore(VirtualTime at) const {
  const auto after =
      std::upper_bound(copies_.begin(), copies_.end(), at,
                       [](VirtualTime t, const KeptState& copy) { return t < copy.moment.at; });
  return after == copies_.begin() ? size() : static_cast<std::size_t>(after - copies_.begin()) - 1;
}

}  // namespace kel::sim
