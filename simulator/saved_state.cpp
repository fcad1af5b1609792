/*
 * Turns the control's persisted block into a SavedState, or throws a BrickError that quotes the
 * offending value. parseSavedState checks the size, then the version, then the extents and last
 * the settings, so the fixed offsets are read only once the block is known to have its full
 * length. checkSetting holds the range of each property, while settingOf maps a dispatch id to its
 * field and checks nothing.
 */
#include "simulator/saved_state.h"

#include <cstdio>
#include <string>

#include "engine/brick_error.h"
#include "simulator/operation_table.h"

namespace kel::sim {

namespace {

// Joins bytes lowest first: 00 00 01 00 gives 0x00010000. The caller must ensure that the block
// reaches `at + bytes` and that `bytes` is at most 4, the width of the result.
std::uint32_t word(std::span<const std::uint8_t> block, std::size_t at, std::size_t bytes) {
  std::uint32_t value = 0;
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
  for (std::size_t i = 0; i < bytes; ++i) value |= std::uint32_t{block[at + i]} << (8 * i);
  return value;
}

std::string hex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(value));
  return buffer;
}

}  // namespace

void checkSetting(com::DispId member, std::int32_t value) {
  switch (member) {
    case dispid::comPortNo:
      if (value < 0 || value > 255) {
        throw BrickError("ComPortNo " + std::to_string(value) + " is not valid: use 0 to 255.");
      }
      return;
    case dispid::linkType:
      if (value < 0 || value > 2) {
        throw BrickError("LinkType " + std::to_string(value) +
                         " is not valid: use 0 (serial), 1 (infrared) or 2 (USB).");
      }
      return;
    case dispid::pBrick:
      if (value < 0 || value > 1) {
        throw BrickError("PBrick " + std::to_string(value) +
                         " is not valid: use 0 (detect) or 1 (three-output brick).");
      }
      return;
    default:
      throw BrickError("The brick control has no property " + std::to_string(member) + ".");
  }
}

std::int32_t& settingOf(Settings& settings, com::DispId member) {
  switch (member) {
    case dispid::comPortNo:
      return settings.comPortNo;
    case dispid::linkType:
      return settings.linkType;
    // Every other id lands here too, so pass only a member that checkSetting accepts.
    default:
      return settings.pBrick;
  }
}

SavedState parseSavedState(std::span<const std::uint8_t> block) {
  // Must come before the size check, which would refuse 0 bytes.
  if (block.empty()) return {};
  if (block.size() != kSavedStateSize) {
    throw BrickError("The saved state of the brick control has " + std::to_string(block.size()) +
                     " bytes instead of " + std::to_string(kSavedStateSize) + ".");
  }
  const std::uint32_t version = word(block, 0, 4);
  if (version != kSavedStateVersion) {
    throw BrickError("The saved state of the brick control has version " + hex(version) +
                     "; only version " + hex(kSavedStateVersion) + " can be read.");
  }
  SavedState data;
  data.extentWidth = static_cast<std::int32_t>(word(block, 4, 4));
  data.extentHeight = static_cast<std::int32_t>(word(block, 8, 4));
  // The extents are signed, so stored bytes FF FF FF FF read as -1 and fail the lower bound.
  auto valid = [](std::int32_t length) { return length >= 1 && length <= 32767; };
  if (!valid(data.extentWidth) || !valid(data.extentHeight)) {
    throw BrickError("The saved size of the brick control (" + std::to_string(data.extentWidth) +
                     " x " + std::to_string(data.extentHeight) +
                     " hundredths of a millimetre) is not valid.");
  }
  data.settings.comPortNo = static_cast<std::int32_t>(word(block, 12, 4));
  // Two-byte fields are zero-extended: FF FF becomes 65535, not -1, and fails the upper bound in
  // checkSetting.
  data.settings.linkType = static_cast<std::int32_t>(word(block, 16, 2));
  data.settings.pBrick = static_cast<std::int32_t>(word(block, 18, 2));
  checkSetting(dispid::comPortNo, data.settings.comPortNo);
  checkSetting(dispid::linkType, data.settings.linkType);
  checkSetting(dispid::pBrick, data.settings.pBrick);
  return data;
}

}  // namespace kel::sim
