#include "platform/ui/beside_owner.h"

#include <optional>

#include "platform/ui/beside_placement.h"
#include "platform/ui/form_buttons.h"

namespace kel::ui {

void placeBesideOwner(WindowPeer& window, const Form& owner, view::Size minimumInside) {
  const WindowPeer* main = owner.window();
  if (!main) return;
  // A small screen may leave no room beside the owner, but the window never covers what a
  // person clicks there.
  const std::optional<view::Rect> buttons = buttonsOnScreen(owner);
  const view::Rect frame = window.frame();
  window.setFrame(placeBeside(main->frame(), buttons.value_or(main->frame()),
                              {frame.width, frame.height}, window.outerSize(minimumInside),
                              main->screenArea()));
}

}  // namespace kel::ui
