#pragma once

#include <string>

#include "engine/brick_state.h"

namespace kel::sim {

// The headings of a program and of each of its tasks as a person reads the brick's programs:
// "Program 3", "Task 0".
std::string programHeading(int program);
std::string taskHeading(int task);

// The selected program as a program text: its heading, then each task it holds, in the order of
// their numbers, under its heading with its commands (see Listing) one step further in.
std::string programListingText(const BrickState& state);

}  // namespace kel::sim
