#include "panel/hand_controls.h"

#include <optional>
#include <string>

#include "panel/hand_control_names.h"

namespace kel::panel {

void HandControls::show() {
  for (int input = 0; input < sim::kInputCount; ++input) show(input);
}

void HandControls::show(int input) {
  const InputControls& row = rows_[static_cast<std::size_t>(input)];
  const sim::Input& in = model_.brick().state().input(input);
  const HandControl control = handControlFor(in.kind());
  std::optional<int> light;
  // A touch sensor plugged into an input set up as none still closes its contact, so a pupil who
  // forgot the setup can press it and see the raw reading move.
  const bool pressable = control != HandControl::light;
  row.press->setEnabled(pressable);
  row.press->setAccessibleName(pressName(input, in.kind()));
  row.held->setEnabled(pressable);
  row.held->setAccessibleName(heldName(input, in.kind()));
  row.held->setChecked(model_.held(input));
  ui::Slider& slider = *row.level;
  // A touch input has no level at all: no slider rather than one that is there but never moves.
  slider.setVisible(control != HandControl::touch);
  slider.setEnabled(control != HandControl::touch);
  slider.setAccessibleName(levelName(input, in.kind()));
  if (control == HandControl::light) {
    slider.setRange(0, 100);
    slider.setValue(in.lightLevel());
    slider.setAccessibleValue(std::to_string(in.lightLevel()) + " %");
    light = in.lightLevel();
  } else {
    slider.setRange(0, sim::kRawLevelMax);
    slider.setValue(in.rawLevel());
    slider.setAccessibleValue(std::to_string(in.rawLevel()));
  }
  row.label->setText(readingText(input, in.kind(), in.value(), light));
}

void HandControls::pressed(int input) {
  model_.holdButton(input, rows_[static_cast<std::size_t>(input)].press->held());
}

void HandControls::held(int input) {
  model_.setHeld(input, rows_[static_cast<std::size_t>(input)].held->checked());
}

void HandControls::level(int input) {
  model_.setLevel(input, rows_[static_cast<std::size_t>(input)].level->value());
  // The slider's words follow at once: a reader says them as the key moves it.
  show(input);
}

}  // namespace kel::panel
