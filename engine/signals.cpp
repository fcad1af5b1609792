/*
 * Names each timeline signal from a table that follows the numbering of powerSignal,
 * directionSignal and readingSignal.
 */
#include "engine/signals.h"

namespace kel::sim {

std::string_view signalName(int signal) {
  static constexpr std::array<std::string_view, kSignalCount> kNames{
      "A on",      "B on",    "C on",    "A forward", "B forward",
      "C forward", "input 1", "input 2", "input 3"};
  return kNames[static_cast<std::size_t>(signal)];
}

}  // namespace kel::sim
