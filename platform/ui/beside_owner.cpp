#include "platform/ui/beside_owner.h"

#include <algorithm>
#include <optional>

#include "platform/ui/beside_placement.h"

namespace kel::ui {

void placeBesideOwner(WindowPeer& window, const Form& owner, view::Size minimumInside) {
  const WindowPeer* main = owner.window();
  if (!main) return;
  // The owner's buttons, framed, on the screen: a small screen may leave no room beside the
  // owner, but the window never covers what a person clicks there.
  std::optional<view::Rect> buttons;
  for (const auto& component : owner.components()) {
    if (component->kind() != ComponentKind::button) continue;
    const view::Rect r = component->bounds();
    const view::Point at = main->toScreen({r.left, r.top});
    const view::Rect onScreen{at.x, at.y, r.width, r.height};
    if (!buttons) {
      buttons = onScreen;
      continue;
    }
    const int left = std::min(buttons->left, onScreen.left);
    const int top = std::min(buttons->top, onScreen.top);
    const int right = std::max(buttons->right(), onScreen.right());
    const int bottom = std::max(buttons->bottom(), onScreen.bottom());
    buttons = view::Rect{left, top, right - left, bottom - top};
  }
  const view::Rect frame = window.frame();
  window.setFrame(placeBeside(main->frame(), buttons.value_or(main->frame()),
                              {frame.width, frame.height}, window.outerSize(minimumInside),
                              main->screenArea()));
}

}  // namespace kel::ui
