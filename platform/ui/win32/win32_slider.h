#pragma once

#include <windows.h>

#include "platform/ui/slider.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// A track bar: the arrows, Page Up, Page Down, Home and End move it, and so does the mouse.
class SliderPeer final : public ChildPeer {
 public:
  SliderPeer(Slider& slider, const ChildContext& context, int id);
  ~SliderPeer() override;
  void changed() override;
  void scrolled() override;

 private:
  Slider* slider_;
};

}  // namespace kel::ui::win32
