#include "panel/hand_control_names.h"

#include "engine/limits.h"
#include "panel/panel_model.h"
#include "panel/panel_words.h"
#include "platform/text/translate.h"

namespace kel::panel {

using text::format;
using text::tr;

std::string pressName(int input, sim::SensorKind kind) {
  // TRANSLATORS: %1$s is the input's number, %2$s what is plugged into it ("touch").
  return format(tr("Press input %1$s (%2$s)"), input + 1, kindWords(kind));
}

std::string heldName(int input, sim::SensorKind kind) {
  return format(tr("Hold input %1$s (%2$s) down"), input + 1, kindWords(kind));
}

std::string readingText(int input, sim::SensorKind kind, int value, std::optional<int> light) {
  // TRANSLATORS: an input's line on the panel: its number, what is plugged into it, its reading.
  std::string text = format(tr("Input %1$s: %2$s, reads %3$s"), input + 1, kindWords(kind), value);
  // TRANSLATORS: after an input's line: the light its light sensor sees.
  if (light) text += format(tr(", light %1$s %%"), *light);
  return text;
}

std::vector<std::string> widestReadings() {
  return {readingText(2, sim::SensorKind::touch, 1, std::nullopt),
          readingText(2, sim::SensorKind::light, 100, 100),
          readingText(2, sim::SensorKind::none, sim::kRawLevelMax, std::nullopt)};
}

std::string levelName(int input, sim::SensorKind kind) {
  if (handControlFor(kind) == HandControl::light) {
    return format(tr("Light level of input %1$s"), input + 1);
  }
  return format(tr("Raw level of input %1$s (%2$s)"), input + 1, kindWords(kind));
}

}  // namespace kel::panel
