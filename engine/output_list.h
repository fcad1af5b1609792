#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kel::sim {

// A set of outputs: bit n stands for output n.
using OutputMask = std::uint8_t;

inline constexpr OutputMask kAllOutputs = 0b111;

// Reads an output list such as "012" or "02": one digit per output, in any order, repeats allowed,
// an empty list naming no output. Any other character throws BrickError naming it, so that nothing
// of a faulty list is ever applied.
OutputMask parseOutputList(std::u16string_view list);

// A character as a user can read it in a message: 'x' when printable, U+XXXX otherwise.
std::string describeCharacter(char16_t unit);

}  // namespace kel::sim
