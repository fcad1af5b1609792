#pragma once

#include <windows.h>

#include "platform/ui/toggle.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// A check box; Space toggles it.
class TogglePeer final : public ChildPeer {
 public:
  TogglePeer(Toggle& toggle, const ChildContext& context, int id);
  ~TogglePeer() override;
  void changed() override;
  void command(WORD code) override;

 private:
  Toggle* toggle_;
};

}  // namespace kel::ui::win32
