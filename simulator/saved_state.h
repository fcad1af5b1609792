#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/com/dispatch.h"

namespace kel::sim {

// The control's three enumeration properties. They travel inside the persisted block and point a
// real control at its port, link and brick; the simulated link has none of these, so the values
// are kept and reported but change nothing.
struct Settings {
  std::int32_t comPortNo = 0;  // 0 to 255; 0: the first port found
  std::int32_t linkType = 1;   // 0 serial, 1 infrared, 2 USB
  std::int32_t pBrick = 1;     // 0 detect, 1 the three-output brick
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Throws BrickError when `value` is not one the property `member` (dispid 1, 2 or 3) takes.
void checkSetting(com::DispId member, std::int32_t value);
std::int32_t& settingOf(Settings& settings, com::DispId member);

// The persisted block, 22 bytes of little-endian words:
//   0  u32 version, 0x00010000
//   4  i32 extent width, hundredths of a millimetre (1 to 32767)
//   8  i32 extent height, the same
//  12  i32 ComPortNo
//  16  u16 LinkType
//  18  u16 PBrick
//  20  u16 reserved, ignored
struct SavedState {
  std::int32_t extentWidth = 1931;   // 73 px at 96 dpi
  std::int32_t extentHeight = 1720;  // 65 px
  Settings settings;
};

inline constexpr std::size_t kSavedStateSize = 22;
inline constexpr std::uint32_t kSavedStateVersion = 0x00010000;
// Reads and checks a block. An empty block is what a container without saved state gives (a
// real control then starts with InitNew) and means the defaults; anything else but a valid
// 22-byte block throws BrickError saying what is wrong.
SavedState parseSavedState(std::span<const std::uint8_t> block);

}  // namespace kel::sim
