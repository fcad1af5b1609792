#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kel::brick_interface {

// The brick control's persisted state, as a window definition carries it and as the control
// reads it when it is created: little-endian 32-bit words for a version and the control's extent
// in hundredths of a millimetre, then ten bytes whose meaning is the control's own.
class ControlData {
 public:
  static constexpr std::size_t kSize = 22;
  static constexpr std::uint32_t kVersion = 0x00010000;  // the only version there is
  static constexpr std::size_t kOwnOffset = 12;

  constexpr explicit ControlData(std::array<std::uint8_t, kSize> bytes) : bytes_(bytes) {}
  constexpr explicit ControlData(std::span<const std::uint8_t, kSize> bytes) {
    std::ranges::copy(bytes, bytes_.begin());
  }

  constexpr std::uint32_t version() const { return word(0); }
  constexpr std::uint32_t extentWidth() const { return word(4); }
  constexpr std::uint32_t extentHeight() const { return word(8); }
  constexpr std::span<const std::uint8_t> ownBytes() const {
    return std::span(bytes_).subspan(kOwnOffset);
  }
  constexpr std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  constexpr std::uint32_t word(std::size_t at) const {
    return std::uint32_t{bytes_[at]} | (std::uint32_t{bytes_[at + 1]} << 8) |
           (std::uint32_t{bytes_[at + 2]} << 16) | (std::uint32_t{bytes_[at + 3]} << 24);
  }

  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace kel::brick_interface
