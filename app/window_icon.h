#pragma once

#include <span>

#include "platform/ui/qt/icon_pixels.h"

namespace kel::app {

// The program's icon for its windows on Linux, drawn from packaging/kelmora.svg at build time in
// the sizes title bars and task bars draw.
std::span<const ui::qt::IconPixels> windowIconPixels();

}  // namespace kel::app
