#pragma once

#include "panel/panel_layout.h"
#include "platform/ui/form.h"
#include "platform/ui/text_metrics.h"

namespace kel::panel {

// How wide the panel's buttons, toggles and call list label must be for their captions as they
// are now (in the user's language), as `metrics` measures them: each at least its defined width.
CaptionWidths captionWidths(const ui::Form& panel, const ui::TextMetrics& metrics);

}  // namespace kel::panel
