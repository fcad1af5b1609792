#pragma once

#include <string>

#include "simulator/picture.h"

namespace kel::sim {

// The state in words, for accessibility clients, in the user's language, in a fixed order: power,
// link, selected program, running tasks, each output (letter, on or off, direction), each input
// (number, value). E.g. "Brick on, link open, program 3, task 0 running, output A on forward,
// output B on forward, output C off reverse, input 1 reads 1, input 2 reads 40, input 3 reads 0".
std::string describe(const PictureState& state);

}  // namespace kel::sim
