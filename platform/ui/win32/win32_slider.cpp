#include "platform/ui/win32/win32_slider.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

SliderPeer::SliderPeer(Slider& slider, const ChildContext& context, int id)
    : ChildPeer(slider, context, id, TRACKBAR_CLASSW,
                TBS_HORZ | TBS_BOTH | TBS_NOTICKS | tabStop(slider)),
      slider_(&slider) {
  changed();
  slider_->setPeer(this);
}

SliderPeer::~SliderPeer() {
  slider_->setPeer(nullptr);
}

// Setting the track bar's range and place sends no notification, so the program's own values
// never come back as a person's move.
void SliderPeer::changed() {
  show(slider_->name());
  const HWND bar = handle();
  SendMessageW(bar, TBM_SETRANGEMIN, FALSE, slider_->minimum());
  SendMessageW(bar, TBM_SETRANGEMAX, FALSE, slider_->maximum());
  SendMessageW(bar, TBM_SETLINESIZE, 0, 1);
  SendMessageW(bar, TBM_SETPAGESIZE, 0,
               std::max(1, (slider_->maximum() - slider_->minimum()) / 10));
  SendMessageW(bar, TBM_SETPOS, TRUE, slider_->value());
}

void SliderPeer::scrolled() {
  const int at = static_cast<int>(SendMessageW(handle(), TBM_GETPOS, 0, 0));
  // The track bar tells of a key or a drag more than once (a move, then its end).
  if (at != slider_->value()) slider_->moved(at, events());
}

}  // namespace kel::ui::win32
