#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kel::text::testing {

// A compiled catalog as msgfmt lays it out, from (key, translation) pairs: a key is
// "context\x04English" with a context, "singular\0plural" for a plural, whose translation holds
// its forms each after a zero. The header is the translation of the empty key.
inline std::vector<unsigned char> moBytes(
    std::vector<std::pair<std::string, std::string>> entries) {
  std::ranges::sort(entries, [](const auto& a, const auto& b) {
    return a.first.compare(0, a.first.find('\0'), b.first, 0, b.first.find('\0')) < 0;
  });
  const auto count = static_cast<std::uint32_t>(entries.size());
  std::vector<unsigned char> bytes;
  const auto put = [&bytes](std::size_t at, std::uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xff;
  };
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  put(0, 0x950412de);
  put(4, 0);
  put(8, count);
  put(12, originals);
  put(16, translations);
  put(20, 0);  // no hash table
  put(24, translations + 8 * count);
  bytes.resize(translations + 8 * count);
  const auto append = [&bytes, &put](std::size_t table, const std::string& text) {
    put(table, static_cast<std::uint32_t>(text.size()));
    put(table + 4, static_cast<std::uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  };
  for (std::uint32_t i = 0; i < count; ++i) append(originals + 8 * i, entries[i].first);
  for (std::uint32_t i = 0; i < count; ++i) append(translations + 8 * i, entries[i].second);
  return bytes;
}

inline std::string header(const std::string& pluralForms = "nplurals=2; plural=(n != 1);") {
  return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n";
}

}  // namespace kel::text::testing
