#pragma once

#include <array>

#include "engine/limits.h"
#include "panel/panel_model.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kel::panel {

// One input's row of the panel.
struct InputControls {
  ui::Label* label = nullptr;
  ui::HoldButton* press = nullptr;
  ui::Toggle* held = nullptr;
  ui::Slider* level = nullptr;
};

// The sensors by hand: per input its label with what it reads, and what fits its kind (see
// HandControl), named for screen readers by the input's number and kind.
class HandControls {
 public:
  HandControls(const std::array<InputControls, sim::kInputCount>& rows, PanelModel& model)
      : rows_(rows), model_(model) {}

  // Shows every input as the brick has it now, or one.
  void show();
  void show(int input);

  // A person's hand on the controls of `input`.
  void pressed(int input);
  void held(int input);
  void level(int input);

 private:
  std::array<InputControls, sim::kInputCount> rows_;
  PanelModel& model_;
};

}  // namespace kel::panel
