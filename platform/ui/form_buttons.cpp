#include "platform/ui/form_buttons.h"

#include <algorithm>

namespace kel::ui {

std::optional<view::Rect> buttonsOnScreen(const Form& form) {
  const WindowPeer* window = form.window();
  if (!window) return std::nullopt;
  std::optional<view::Rect> buttons;
  for (const auto& component : form.components()) {
    if (component->kind() != ComponentKind::button) continue;
    const view::Rect r = component->bounds();
    const view::Point at = window->toScreen({r.left, r.top});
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
  return buttons;
}

std::optional<Beside> besideForm(const Form& form) {
  const WindowPeer* window = form.window();
  if (!window) return std::nullopt;
  const view::Rect frame = window->frame();
  return Beside{frame, buttonsOnScreen(form).value_or(frame), window->screenArea()};
}

std::optional<view::Rect> errorBoxesKeepClear(const Form& form) {
  const Form* other = form.errorBoxesClearOf();
  return other ? buttonsOnScreen(*other) : std::nullopt;
}

}  // namespace kel::ui
