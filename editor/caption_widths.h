#pragma once

#include "editor/editor_layout.h"
#include "platform/ui/form.h"
#include "platform/ui/text_metrics.h"

namespace kel::editor {

// How wide the editor's groups of buttons and labels must be for their captions as they are now
// (in the user's language), as `metrics` measures them: each at least its defined width.
CaptionWidths captionWidths(const ui::Form& editor, const ui::TextMetrics& metrics);

}  // namespace kel::editor
