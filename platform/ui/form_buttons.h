#pragma once

#include <optional>

#include "platform/ui/beside_placement.h"
#include "platform/ui/form.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// What a person clicks on `form`'s shown window, on the screen: the rectangle round all its
// buttons. None while the form has no window or no button. A second window, and the error boxes
// of one, keep clear of it (see placeBeside, placeErrorBox).
std::optional<view::Rect> buttonsOnScreen(const Form& form);
// `form`'s shown window as a second window goes beside it: clear of its buttons, or of all of it
// where it has none. None while it has no window.
std::optional<Beside> besideForm(const Form& form);
// What the error boxes of `form` keep clear of: the buttons of the form it names for that (see
// Form::keepErrorBoxesClearOf), if it does.
std::optional<view::Rect> errorBoxesKeepClear(const Form& form);

}  // namespace kel::ui
