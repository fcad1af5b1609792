#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kel::brick {

// The persisted state of a hosted control as the window definition carries it: a version and
// the control's extent in hundredths of a millimetre (little-endian 32-bit words), then ten
// bytes that belong to the control.
class ControlData {
 public:
  static constexpr std::size_t kSize = 22;
  static constexpr std::size_t kOwnOffset = 12;

  constexpr explicit ControlData(std::array<std::uint8_t, kSize> bytes) : bytes_(bytes) {}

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

  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace kel::brick
