#pragma once

#include <string_view>

namespace kel::sim {

// The source named in every failure the simulated brick reports as an exception. (It registers
// under the brick control's own identity, brick_interface/identity.h, so that the program hosts
// it exactly where it would host the real control.)
inline constexpr std::string_view kErrorSource = "Kelmora simulated brick";

}  // namespace kel::sim
