#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "brick_interface/properties.h"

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

// Throws BrickError when `value` is not one the property `member` takes.
void checkSetting(brick_interface::Property member, std::int32_t value);
std::int32_t& settingOf(Settings& settings, brick_interface::Property member);

// The persisted block (brick_interface::ControlData): the version and the extent, width and height
// each 1 to 32767 hundredths of a millimetre; then the simulated brick's own ten bytes,
// little-endian, at these offsets:
//  12  i32 ComPortNo
//  16  u16 LinkType
//  18  u16 PBrick
//  20  u16 reserved, ignored
struct SavedState {
  std::int32_t extentWidth = 1931;   // 73 px at 96 dpi
  std::int32_t extentHeight = 1720;  // 65 px
  Settings settings;
};

// Reads and checks a block. An empty block is what a container without saved state gives (a
// real control then starts with InitNew) and means the defaults; anything else but a valid
// 22-byte block throws BrickError saying what is wrong.
SavedState parseSavedState(std::span<const std::uint8_t> block);

}  // namespace kel::sim
