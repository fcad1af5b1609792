#pragma once

#include <cstdint>

namespace kel::sim {

// How often each aspect of a brick has moved: whoever shows the brick keeps the numbers it last
// showed and rebuilds only what moved since. Each counts up whenever its aspect may have changed
// and never goes back; the brick's time alone moves none of them.
struct BrickRevisions {
  std::uint64_t state = 0;      // the outputs, the inputs and their surroundings, the variables
  std::uint64_t running = 0;    // which tasks run
  std::uint64_t positions = 0;  // where each task stands and what its blocks did
  std::uint64_t programs = 0;   // the programs stored and the one selected
  std::uint64_t power = 0;      // the power switch and the link

  // Moves whenever any of them moves.
  std::uint64_t sum() const { return state + running + positions + programs + power; }
  friend bool operator==(const BrickRevisions&, const BrickRevisions&) = default;
};

}  // namespace kel::sim
