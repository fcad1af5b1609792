#include "panel/panel_place.h"

#include <algorithm>
#include <optional>

#include "platform/ui/beside_placement.h"

namespace kel::panel {

void placePanel(ui::Form& panel, const std::optional<ui::Beside>& owner) {
  ui::WindowPeer& window = panel.realise();
  // The form's own least size, as wide as its captions need in the user's language: the
  // definition's would let a longer language's panel run off a small screen.
  const view::Size minimum = window.outerSize(panel.minimumSize());
  const ui::Toolkit& toolkit = panel.application().toolkit();
  if (const auto saved = toolkit.setting(kPanelPlaceSetting)) {
    if (const auto at = ui::parsePlace(*saved)) {
      const view::Rect place{at->left, at->top, std::max(at->width, minimum.width),
                             std::max(at->height, minimum.height)};
      // The settings file is a person's to edit: only a place that lies on a screen, whole, is
      // taken. Any other (far off the screens, larger than they are, numbers at the end of
      // their range) opens the panel as for a new user.
      if (ui::liesOnAScreen(place, toolkit.screenAreas())) {
        window.setFrame(place);
        return;
      }
    }
  }
  if (!owner) return;
  // A small screen may leave no room beside the owner, but the panel never covers what a person
  // clicks there.
  const view::Rect frame = window.frame();
  window.setFrame(ui::placeBeside(owner->frame, owner->keepClear, {frame.width, frame.height},
                                  minimum, owner->screen));
}

void savePanelPlace(const ui::Form& panel) {
  if (const ui::WindowPeer* shown = panel.window()) {
    panel.application().toolkit().saveSetting(kPanelPlaceSetting, ui::placeText(shown->frame()));
  }
}

}  // namespace kel::panel
