#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kel::com {

// A 128-bit class or interface id, written in the registry form
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  // Parses the registry form; a malformed text throws Error (never yields a zero id).
  static Guid parse(std::string_view text);
  // The same, without throwing.
  static constexpr std::optional<Guid> tryParse(std::string_view text) noexcept;
  // For ids written in the source: a malformed literal does not compile.
  static consteval Guid literal(std::string_view text) {
    auto id = tryParse(text);
    if (!id) throw "malformed GUID literal";  // not a constant expression: compile error
    return *id;
  }

  std::string toString() const;  // upper-case hex, with braces

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

constexpr std::optional<Guid> Guid::tryParse(std::string_view text) noexcept {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters, dashes at fixed places.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t byte = 0;
  for (std::size_t i = 1; i < 37;) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
    i += 2;
  }
  Guid id;
  id.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
             (std::uint32_t{bytes[2]} << 8) | bytes[3];
  id.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  id.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) id.data4[i] = bytes[8 + i];
  return id;
}

using Iid = Guid;
using Clsid = Guid;

}  // namespace kel::com

template <>
struct std::hash<kel::com::Guid> {
  std::size_t operator()(const kel::com::Guid& id) const noexcept;
};
