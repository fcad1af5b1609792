#pragma once

#include <chrono>

namespace kel::sim {

// Time on the brick's one clock, counted from the brick's start.
using VirtualTime = std::chrono::milliseconds;

}  // namespace kel::sim
