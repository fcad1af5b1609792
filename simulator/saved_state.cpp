#include "simulator/saved_state.h"

#include <cstdio>
#include <string>

#include "brick_interface/control_data.h"
#include "engine/brick_error.h"

namespace kel::sim {

namespace {

using brick_interface::ControlData;
using brick_interface::Property;

// A little-endian number of `bytes` bytes at `at` of the control's own bytes.
std::uint32_t word(std::span<const std::uint8_t> own, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= std::uint32_t{own[at + i]} << (8 * i);
  return value;
}

std::string hex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(value));
  return buffer;
}

}  // namespace

void checkSetting(Property member, std::int32_t value) {
  switch (member) {
    case Property::ComPortNo:
      if (value < 0 || value > 255) {
        throw BrickError(Message("ComPortNo %1$s is not valid: use 0 to 255.", value));
      }
      return;
    case Property::LinkType:
      if (value < 0 || value > 2) {
        throw BrickError(
            Message("LinkType %1$s is not valid: use 0 (serial), 1 (infrared) or 2 (USB).", value));
      }
      return;
    case Property::PBrick:
      if (value < 0 || value > 1) {
        throw BrickError(
            Message("PBrick %1$s is not valid: use 0 (detect) or 1 (three-output brick).", value));
      }
      return;
  }
}

std::int32_t& settingOf(Settings& settings, Property member) {
  switch (member) {
    case Property::ComPortNo:
      return settings.comPortNo;
    case Property::LinkType:
      return settings.linkType;
    case Property::PBrick:
      break;
  }
  return settings.pBrick;
}

SavedState parseSavedState(std::span<const std::uint8_t> block) {
  if (block.empty()) return {};
  if (block.size() != ControlData::kSize) {
    throw BrickError(Message("The saved state of the brick control has %1$s bytes instead of %2$s.",
                             block.size(), ControlData::kSize));
  }
  const ControlData read(block.first<ControlData::kSize>());
  if (read.version() != ControlData::kVersion) {
    throw BrickError(
        Message("The saved state of the brick control has version %1$s; only version %2$s can be "
                "read.",
                hex(read.version()), hex(ControlData::kVersion)));
  }
  SavedState data;
  data.extentWidth = static_cast<std::int32_t>(read.extentWidth());
  data.extentHeight = static_cast<std::int32_t>(read.extentHeight());
  auto valid = [](std::int32_t length) { return length >= 1 && length <= 32767; };
  if (!valid(data.extentWidth) || !valid(data.extentHeight)) {
    throw BrickError(
        Message("The saved size of the brick control (%1$s x %2$s hundredths of a "
                "millimetre) is not valid.",
                data.extentWidth, data.extentHeight));
  }
  const std::span<const std::uint8_t> own = read.ownBytes();
  data.settings.comPortNo = static_cast<std::int32_t>(word(own, 0, 4));
  data.settings.linkType = static_cast<std::int32_t>(word(own, 4, 2));
  data.settings.pBrick = static_cast<std::int32_t>(word(own, 6, 2));
  checkSetting(Property::ComPortNo, data.settings.comPortNo);
  checkSetting(Property::LinkType, data.settings.linkType);
  checkSetting(Property::PBrick, data.settings.pBrick);
  return data;
}

}  // namespace kel::sim
