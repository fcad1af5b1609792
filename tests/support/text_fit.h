#pragma once

#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/text_metrics.h"

namespace kel::testing {

// A text of a window that does not fit its place: what it is, where, and by how much.
struct TextTooLong {
  std::string component;
  std::string text;
  int needed;  // pixels, its margins included
  int room;
};

// Every caption and label of `form`'s visible components, measured by `metrics` (the headless
// layer's in a unit test, a real toolkit's where its fonts are the point), that is wider or
// taller than its place: a button's or a toggle's caption within the button less its margins
// and check mark, a group box's caption within its frame, a label within the window, a tooltip
// within a screen's width. Empty when everything fits. For every form, in every language: switch
// the language (text::LanguageScope), make the form and call this.
std::vector<TextTooLong> textsTooLong(const ui::Form& form, const ui::TextMetrics& metrics,
                                      int screenWidth = 1024);

// One line per text that does not fit, for a failing test's message.
std::string describe(const std::vector<TextTooLong>& texts);

}  // namespace kel::testing
