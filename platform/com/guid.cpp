#include "platform/com/guid.h"

#include <cstdio>

#include "platform/com/errors.h"
#include "platform/com/result.h"

namespace kel::com {

Guid Guid::parse(std::string_view text) {
  if (auto id = tryParse(text)) return *id;
  throw Error(Message("Not a valid class or interface id: \"%1$s\"", text));
}

std::string Guid::toString() const {
  // 38 characters of the registry form plus the terminating NUL.
  char buffer[39];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(data1), unsigned{data2}, unsigned{data3}, unsigned{data4[0]},
                unsigned{data4[1]}, unsigned{data4[2]}, unsigned{data4[3]}, unsigned{data4[4]},
                unsigned{data4[5]}, unsigned{data4[6]}, unsigned{data4[7]});
  return buffer;
}

}  // namespace kel::com

std::size_t std::hash<kel::com::Guid>::operator()(const kel::com::Guid& id) const noexcept {
  // FNV-1a over the sixteen bytes: ids are random already, this only folds them.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint64_t value, int bytes) {
    // Takes the low byte first by shifting, so the hash does not depend on the machine's byte
    // order: 0x00020400 feeds in 00, 04, 02, 00.
    for (int i = 0; i < bytes; ++i) {
      h ^= (value >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  mix(id.data1, 4);
  mix(id.data2, 2);
  mix(id.data3, 2);
  for (auto b : id.data4) mix(b, 1);
  return static_cast<std::size_t>(h);
}
