#pragma once

#include <array>
#include <cstdint>

namespace kel::test {

// The state block the window gives Spirit1, written out once for all the tests: version 1.0,
// the 73 x 65 pixel site's extent (1931 x 1720 hundredths of a millimetre), then the control's
// own ten bytes (ComPortNo 0, LinkType 1, PBrick 1). The program's own copy in its window
// definition is checked against this one.
inline constexpr std::array<std::uint8_t, 22> kSpirit1Block{
    0x00, 0x00, 0x01, 0x00, 0x8B, 0x07, 0x00, 0x00, 0xB8, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00};

}  // namespace kel::test
