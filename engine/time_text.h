#pragma once

#include <string>

#include "engine/virtual_time.h"

namespace kel::sim {

// Virtual time as the panel writes it: "12.345 s".
inline std::string timeText(VirtualTime at) {
  const auto ms = at.count();
  std::string fraction = std::to_string(ms % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(ms / 1000) + "." + fraction + " s";
}

}  // namespace kel::sim
