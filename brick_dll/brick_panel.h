#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "panel/panel_form.h"
#include "panel/panel_model.h"
#include "simulator/panel_access.h"

namespace kel::brick_dll {

// The brick's panel wherever the DLL is hosted, in a container that knows nothing of it: the
// brick's panel model from the brick's making on, so that its notes go back to then, and its
// panel once a person asks for it (the face's double-click, Enter, the screen reader's action, the
// container's open verb). The panel's windows are the DLL's own, on a window layer of its own
// that the DLL makes with the first panel opened and lets go with the last brick; nothing of the
// C++ runtime crosses into the container, which sees only windows.
class BrickPanel final : private sim::PanelOpener {
 public:
  // Opens the panel of `access`'s brick from now on, beside the window that holds what
  // `shownIn` answers (the face's window, while it has one); the brick outlives this.
  BrickPanel(sim::PanelAccess& access, std::function<HWND()> shownIn);
  ~BrickPanel();
  BrickPanel(const BrickPanel&) = delete;
  BrickPanel& operator=(const BrickPanel&) = delete;

 private:
  struct WindowLayer;

  void openPanel(sim::BrickRuntime& runtime) override;

  sim::PanelAccess& access_;
  std::function<HWND()> shownIn_;
  panel::PanelModel model_;
  std::shared_ptr<WindowLayer> windows_;  // once a panel was asked for
  std::unique_ptr<panel::PanelForm> form_;
};

}  // namespace kel::brick_dll
