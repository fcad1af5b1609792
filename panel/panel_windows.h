#pragma once

#include <map>
#include <memory>
#include <vector>

#include "panel/panel_form.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/application.h"
#include "platform/ui/control_host.h"
#include "simulator/panel_access.h"

namespace kel::panel {

// Opens the panels of the simulated bricks hosted on the program's windows: one panel per brick,
// made when it is first asked for and brought to the front when asked for again. Each brick's
// panel model is made when the brick is served, so that its notes go back to then. It holds the
// controls it serves, so it must be made before the forms that host them and go after them.
class PanelWindows final : private sim::PanelOpener {
 public:
  explicit PanelWindows(ui::Application& application) : application_(application) {}
  ~PanelWindows();
  PanelWindows(const PanelWindows&) = delete;
  PanelWindows& operator=(const PanelWindows&) = delete;

  // Offers a panel for the control in `host` on the form `owner` when it is the simulated
  // brick; another control is left alone. Returns whether it was one. The panel opens beside
  // its owner's window.
  bool serve(const ui::Form& owner, const ui::ControlHost& host);

  // The panel of the brick whose runtime this is, if it was opened.
  PanelForm* panel(const sim::BrickRuntime& runtime) const;

 private:
  struct Served {
    const ui::Form* owner = nullptr;
    com::ComPtr<sim::PanelAccess> control;
    std::unique_ptr<PanelModel> model;
    std::unique_ptr<PanelForm> form;  // once opened
  };

  void openPanel(sim::BrickRuntime& runtime) override;

  ui::Application& application_;
  std::map<const sim::BrickRuntime*, Served> served_;
};

}  // namespace kel::panel
