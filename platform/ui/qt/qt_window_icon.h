#pragma once

#include <QIcon>
#include <span>

#include "platform/ui/qt/icon_pixels.h"

namespace kel::ui::qt {

// The windows' icon from its sizes; a size whose pixels are not `pixels` x `pixels` x 4 bytes
// long is left out.
QIcon windowIcon(std::span<const IconPixels> sizes);

}  // namespace kel::ui::qt
