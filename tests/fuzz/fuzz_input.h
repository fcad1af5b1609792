#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kel::fuzz {

// Reads a fuzzer's bytes as a stream of small values; past the end everything is zero.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data, size) {}

  bool empty() const { return at_ >= data_.size(); }
  std::uint8_t byte() { return at_ < data_.size() ? data_[at_++] : 0; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u16() | (std::uint32_t{u16()} << 16)); }
  // Up to `max` bytes as text.
  std::string_view text(std::size_t max) {
    const std::size_t n =
        std::min<std::size_t>(byte() % (max + 1), data_.size() - std::min(at_, data_.size()));
    const auto* start = reinterpret_cast<const char*>(data_.data() + std::min(at_, data_.size()));
    at_ += n;
    return {start, n};
  }
  std::span<const std::uint8_t> rest() {
    auto out = data_.subspan(std::min(at_, data_.size()));
    at_ = data_.size();
    return out;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace kel::fuzz
