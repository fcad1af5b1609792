#pragma once

#include <compare>
#include <cstdint>

#include "engine/brick_state.h"
#include "engine/virtual_time.h"

namespace kel::sim {

// A moment of a run, between two commands: how many commands the brick had run and where its
// clock stood. Both only go forward, so moments order by the count first; two moments with the
// same count differ only by time that passed while no command ran. Since the brick is
// deterministic, the moment and the inputs before it tell its whole state.
struct Moment {
  std::uint64_t commands = 0;
  VirtualTime at{};
  friend constexpr auto operator<=>(const Moment&, const Moment&) = default;
};

inline Moment momentOf(const BrickState& state) {
  return {state.commandsRun(), state.now()};
}

}  // namespace kel::sim
