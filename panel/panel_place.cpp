#include "panel/panel_place.h"

#include <algorithm>
#include <optional>

#include "panel/panel_layout.h"
#include "platform/ui/beside_placement.h"

namespace kel::panel {

namespace {

// The owner's buttons, framed, on the screen.
std::optional<view::Rect> buttonsOf(const ui::Form& owner, const ui::WindowPeer& window) {
  std::optional<view::Rect> buttons;
  for (const auto& component : owner.components()) {
    if (component->kind() != ui::ComponentKind::button) continue;
    const view::Rect r = component->bounds();
    const view::Point at = window.toScreen({r.left, r.top});
    const view::Rect onScreen{at.x, at.y, r.width, r.height};
    if (!buttons) {
      buttons = onScreen;
      continue;
    }
    const int left = std::min(buttons->left, onScreen.left);
    const int top = std::min(buttons->top, onScreen.top);
    const int right = std::max(buttons->left + buttons->width, onScreen.left + onScreen.width);
    const int bottom = std::max(buttons->top + buttons->height, onScreen.top + onScreen.height);
    buttons = view::Rect{left, top, right - left, bottom - top};
  }
  return buttons;
}

}  // namespace

void placePanel(ui::Form& panel, const ui::Form* owner) {
  ui::WindowPeer& window = panel.realise();
  const view::Size minimum = window.outerSize(kMinimumInside);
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
  const ui::WindowPeer* main = owner ? owner->window() : nullptr;
  if (!main) return;
  // A small screen may leave no room beside the owner, but the panel never covers what a person
  // clicks there.
  const std::optional<view::Rect> buttons = buttonsOf(*owner, *main);
  const view::Rect frame = window.frame();
  window.setFrame(ui::placeBeside(main->frame(), buttons.value_or(main->frame()),
                                  {frame.width, frame.height}, minimum, main->screenArea()));
}

void savePanelPlace(const ui::Form& panel) {
  if (const ui::WindowPeer* shown = panel.window()) {
    panel.application().toolkit().saveSetting(kPanelPlaceSetting, ui::placeText(shown->frame()));
  }
}

}  // namespace kel::panel
