#pragma once

#include <cstdint>
#include <optional>

#include "engine/operand.h"

namespace kel::sim {

// Where a debugged run stops: before the commands of one task that a call of its download made,
// as far as they begin a step (see beginsStep), and only when `condition` holds then, if it has
// one.
struct Breakpoint {
  std::uint16_t origin = 0;  // the call, counted as TaskCode::origins counts them
  std::optional<Condition> condition;
};

}  // namespace kel::sim
