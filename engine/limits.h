#pragma once

namespace kel::sim {

// The sizes of the simulated brick, shared by validation, state and picture.
inline constexpr int kOutputCount = 3;     // 0, 1, 2, shown as A, B, C
inline constexpr int kInputCount = 3;      // 0, 1, 2, shown as 1, 2, 3
inline constexpr int kVariableCount = 32;  // 0 to 31
inline constexpr int kProgramCount = 5;    // program slots 0 to 4
inline constexpr int kTaskCount = 10;      // tasks 0 to 9 of each program

}  // namespace kel::sim
