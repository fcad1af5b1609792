#include "panel/panel_words.h"

#include "platform/text/translate.h"

namespace kel::panel {

using text::trc;

std::string_view kindWords(sim::SensorKind kind) {
  // TRANSLATORS: what is plugged into an input, as the panel names it ("Press input 1 (touch)").
  switch (kind) {
    case sim::SensorKind::touch:
      return trc("sensor kind", "touch");
    case sim::SensorKind::light:
      return trc("sensor kind", "light");
    case sim::SensorKind::none:
      break;
  }
  return trc("sensor kind", "none");
}

std::string_view modeWords(sim::SensorMode mode) {
  // TRANSLATORS: how an input reads, as the panel names it under the brick's input.
  switch (mode) {
    case sim::SensorMode::boolean:
      return trc("sensor mode", "boolean");
    case sim::SensorMode::transitions:
      return trc("sensor mode", "transition count");
    case sim::SensorMode::pulses:
      return trc("sensor mode", "pulse count");
    case sim::SensorMode::percent:
      return trc("sensor mode", "percent");
    case sim::SensorMode::raw:
      break;
  }
  return trc("sensor mode", "raw");
}

std::string timeShown(sim::VirtualTime at) {
  return text::shown(text::Decimal{at.count(), 3}) + " s";
}

}  // namespace kel::panel
