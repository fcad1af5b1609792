#include "platform/ui/beside_owner.h"

#include "platform/ui/beside_placement.h"
#include "platform/ui/form_buttons.h"

namespace kel::ui {

void placeBesideOwner(WindowPeer& window, const Form& owner, view::Size minimumInside) {
  // A small screen may leave no room beside the owner, but the window never covers what a
  // person clicks there.
  const auto beside = besideForm(owner);
  if (!beside) return;
  const view::Rect frame = window.frame();
  window.setFrame(placeBeside(beside->frame, beside->keepClear, {frame.width, frame.height},
                              window.outerSize(minimumInside), beside->screen));
}

}  // namespace kel::ui
