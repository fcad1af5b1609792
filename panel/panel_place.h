#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/beside_placement.h"
#include "platform/ui/form.h"

namespace kel::panel {

// The setting under which the panel's place is kept between runs.
inline constexpr std::string_view kPanelPlaceSetting = "Panel/Place";

// Places the panel where it was last left (in this run or an earlier one), at least its minimum
// size, where that lies wholly on a screen; else beside `owner`, clear of what a person clicks
// there; else where it is.
void placePanel(ui::Form& panel, const std::optional<ui::Beside>& owner);
// Keeps where the panel's window is now, for the next time it opens.
void savePanelPlace(const ui::Form& panel);

}  // namespace kel::panel
