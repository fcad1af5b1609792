#pragma once

#include <string>

#include "engine/brick.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::panel {

// The brick drawn large for its panel: power and link, the five programs with the tasks each
// holds (the selected one marked), the running tasks, the outputs A, B, C with on/off and
// direction, and each input with its kind, mode and reading. Drawn for kBrickViewSize and scaled
// to `size`, text included.
inline constexpr view::Size kBrickViewSize{360, 220};
void paintBrickView(view::Painter& painter, view::Size size, const sim::Brick& brick);

// The same in words, for screen readers.
std::string brickViewText(const sim::Brick& brick);

}  // namespace kel::panel
