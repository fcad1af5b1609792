#include "platform/text/mo_catalog.h"

#include <algorithm>
#include <cstring>

namespace kel::text {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;
// Between a context and its key, in a catalog's originals.
constexpr char kContextEnd = '\x04';

// -1, 0, 1 as `stored` (an original, up to its first zero: a plural original goes on with its
// plural) sorts before, with or after the key (context, key) would be stored as.
int compare(std::string_view stored, std::string_view context, std::string_view key) {
  if (const auto zero = stored.find('\0'); zero != std::string_view::npos)
    stored = stored.substr(0, zero);
  const auto piece = [&stored](std::string_view part) {
    const std::size_t n = std::min(stored.size(), part.size());
    const int order = n == 0 ? 0 : std::memcmp(stored.data(), part.data(), n);
    if (order != 0) return order < 0 ? -1 : 1;
    if (stored.size() < part.size()) return -1;
    stored.remove_prefix(n);
    return 0;
  };
  if (!context.empty()) {
    if (const int order = piece(context); order != 0) return order;
    if (const int order = piece(std::string_view(&kContextEnd, 1)); order != 0) return order;
  }
  if (const int order = piece(key); order != 0) return order;
  return stored.empty() ? 0 : 1;
}

}  // namespace

bool isUtf8(std::string_view text) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    std::uint32_t code = 0;
    if ((c & 0xe0) == 0xc0)
      length = 2, code = c & 0x1f;
    else if ((c & 0xf0) == 0xe0)
      length = 3, code = c & 0x0f;
    else if ((c & 0xf8) == 0xf0)
      length = 4, code = c & 0x07;
    else
      return false;
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3f);
    }
    // Overlong forms, surrogates and numbers beyond Unicode are no UTF-8.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
      return false;
    p += length;
  }
  return true;
}

std::uint32_t MoCatalog::word(std::size_t at) const noexcept {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes_.data() + at, 4);
  if (swapped_) {
    value =
        ((value & 0xff) << 24) | ((value & 0xff00) << 8) | ((value >> 8) & 0xff00) | (value >> 24);
  }
  return value;
}

std::optional<std::string_view> MoCatalog::string(std::size_t at) const noexcept {
  const std::uint64_t length = word(at);
  const std::uint64_t offset = word(at + 4);
  if (offset + length + 1 > bytes_.size() || bytes_[offset + length] != 0) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset), length);
}

std::optional<MoCatalog> MoCatalog::read(std::span<const unsigned char> bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  MoCatalog catalog(bytes);
  const std::uint32_t magic = catalog.word(0);
  if (magic == kSwappedMagic)
    catalog.swapped_ = true;
  else if (magic != kMagic)
    return std::nullopt;
  // Revisions 0 and 0.1 share this layout; a later major revision may not.
  if ((catalog.word(4) >> 16) != 0) return std::nullopt;
  catalog.count_ = catalog.word(8);
  catalog.originals_ = catalog.word(12);
  catalog.translations_ = catalog.word(16);
  const std::uint64_t table = std::uint64_t{catalog.count_} * 8;
  if (catalog.originals_ % 4 != 0 || catalog.translations_ % 4 != 0 ||
      catalog.originals_ + table > bytes.size() || catalog.translations_ + table > bytes.size()) {
    return std::nullopt;
  }
  // Catalogs are UTF-8 by the project's rule; one in another charset would show as garbage.
  const std::string_view type = catalog.header("Content-Type");
  if (!type.empty() && type.find("charset=UTF-8") == std::string_view::npos) return std::nullopt;
  return catalog;
}

std::optional<std::string_view> MoCatalog::find(std::string_view context,
                                                std::string_view key) const {
  // msgfmt sorts the originals; a damaged order only makes entries not found.
  std::uint32_t low = 0;
  std::uint32_t high = count_;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const auto original = string(originals_ + std::size_t{middle} * 8);
    if (!original) return std::nullopt;
    const int order = compare(*original, context, key);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle;
    } else {
      const auto translation = string(translations_ + std::size_t{middle} * 8);
      if (!translation || translation->empty() || !isUtf8(*translation)) return std::nullopt;
      return translation;
    }
  }
  return std::nullopt;
}

std::string_view MoCatalog::header(std::string_view field) const {
  // The header is the translation of the empty key, "Field: value\n" a line.
  const auto text = find({}, {});
  if (!text) return {};
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace kel::text
