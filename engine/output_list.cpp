#include "engine/output_list.h"

#include <cstdio>

#include "engine/brick_error.h"

namespace kel::sim {

OutputMask parseOutputList(std::u16string_view list) {
  OutputMask mask = 0;
  for (const char16_t unit : list) {
    if (unit < u'0' || unit > u'2') {
      throw BrickError(
          Message("The output list names %1$s, which is not an output: use the digits 0, 1 and 2.",
                  describeCharacter(unit)));
    }
    mask |= static_cast<OutputMask>(1u << (unit - u'0'));
  }
  return mask;
}

std::string describeCharacter(char16_t unit) {
  if (unit >= 0x21 && unit < 0x7F) return std::string{'\'', static_cast<char>(unit), '\''};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(unit));
  return buffer;
}

}  // namespace kel::sim
