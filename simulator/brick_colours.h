#pragma once

#include "platform/view/geometry.h"

namespace kel::sim {

// The colours of the brick itself, the same on its face and drawn large on its panel, so that a
// person finds the one in the other.
namespace colour {
inline constexpr view::Color kCase{224, 186, 32};
inline constexpr view::Color kDark{40, 40, 40};
inline constexpr view::Color kLit{250, 230, 90};
inline constexpr view::Color kPowerOn{40, 160, 60};
inline constexpr view::Color kPowerOff{170, 40, 40};
}  // namespace colour

}  // namespace kel::sim
