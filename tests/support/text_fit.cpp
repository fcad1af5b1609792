#include "tests/support/text_fit.h"

#include "platform/ui/button.h"
#include "platform/ui/caption_room.h"
#include "platform/ui/group_box.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace kel::testing {

namespace {

using ui::kButtonCaptionMargin;
using ui::kGroupCaptionInset;
using ui::kToggleMarkWidth;

// How high `text` is, wrapped at spaces into lines of at most `width`.
int wrappedHeight(const ui::TextMetrics& metrics, const ui::Font& font, std::string_view text,
                  int width) {
  if (text.empty()) return 0;
  int lines = 1;
  std::string line;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string word(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::string longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && metrics.measureText(font, longer).width > width) {
      ++lines;
      line = word;
    } else {
      line = longer;
    }
  }
  return lines * metrics.measureText(font, "Ag").height;
}

}  // namespace

std::vector<TextTooLong> textsTooLong(const ui::Form& form, const ui::TextMetrics& metrics,
                                      int screenWidth) {
  std::vector<TextTooLong> found;
  const auto check = [&](const ui::Component& c, const std::string& text, int width, int height) {
    if (text.empty()) return;
    const view::Size needed = metrics.measureText(c.font(), text);
    if (needed.width > width)
      found.push_back({c.name(), text, needed.width, width});
    else if (needed.height > height)
      found.push_back({c.name(), text, needed.height, height});
  };
  // The window as it is now, resized or not; its definition's width before it is made.
  const int windowWidth = form.window() ? form.window()->frame().width : form.bounds().width;
  for (const auto& owned : form.components()) {
    const ui::Component& c = *owned;
    if (!c.visible()) continue;
    const view::Rect place = c.bounds();
    if (const auto* button = dynamic_cast<const ui::Button*>(&c)) {
      check(c, button->caption(), place.width - 2 * kButtonCaptionMargin, place.height);
    } else if (const auto* hold = dynamic_cast<const ui::HoldButton*>(&c)) {
      check(c, hold->caption(), place.width - 2 * kButtonCaptionMargin, place.height);
    } else if (const auto* toggle = dynamic_cast<const ui::Toggle*>(&c)) {
      check(c, toggle->caption(), place.width - kToggleMarkWidth, place.height);
    } else if (const auto* group = dynamic_cast<const ui::GroupBox*>(&c)) {
      check(c, group->caption(), place.width - 2 * kGroupCaptionInset, place.height);
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
      if (label->wraps()) {
        // One that wraps keeps its place: its words must go into the lines it has.
        const int needed = wrappedHeight(metrics, c.font(), label->text(), place.width);
        if (needed > place.height) found.push_back({c.name(), label->text(), needed, place.height});
      } else if (windowWidth > 0) {
        // One that does not wrap grows with its text: it must stay inside the window.
        check(c, label->text(), windowWidth - place.left, place.height);
      }
    }
    if (!c.toolTip().empty()) {
      const view::Size needed = metrics.measureText(c.font(), c.toolTip());
      if (needed.width > screenWidth)
        found.push_back({c.name() + " (tooltip)", c.toolTip(), needed.width, screenWidth});
    }
  }
  return found;
}

std::string describe(const std::vector<TextTooLong>& texts) {
  std::string lines;
  for (const TextTooLong& t : texts) {
    lines += t.component + ": \"" + t.text + "\" needs " + std::to_string(t.needed) + " px, has " +
             std::to_string(t.room) + "\n";
  }
  return lines;
}

}  // namespace kel::testing
