#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kel::text {

// A compiled catalog as msgfmt writes it (the GNU .mo format), read in place from its bytes,
// which must outlive it. Nothing in the bytes is trusted: a string that lies outside them, has
// no terminating zero or is no UTF-8 is not there, so a damaged catalog loses entries, never
// shows garbage or reads beyond its end.
class MoCatalog {
 public:
  // Nothing when the bytes are no catalog: too short, the wrong magic number or revision, or
  // tables outside the bytes, or a header that names another charset than UTF-8.
  static std::optional<MoCatalog> read(std::span<const unsigned char> bytes);

  // The translation of `key` in `context` (empty: none), every plural form one after the other,
  // each ended by a zero; nothing when the catalog has none.
  std::optional<std::string_view> find(std::string_view context, std::string_view key) const;
  // The header's value of `field` ("Plural-Forms"), empty when it has none.
  std::string_view header(std::string_view field) const;

 private:
  explicit MoCatalog(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  std::uint32_t word(std::size_t at) const noexcept;
  // The string the table entry at `at` describes, without its zero; nothing when it is damaged.
  std::optional<std::string_view> string(std::size_t at) const noexcept;

  std::span<const unsigned char> bytes_;
  bool swapped_ = false;
  std::uint32_t count_ = 0;
  std::uint32_t originals_ = 0;
  std::uint32_t translations_ = 0;
};

// Whether `text` is well-formed UTF-8.
bool isUtf8(std::string_view text) noexcept;

}  // namespace kel::text
