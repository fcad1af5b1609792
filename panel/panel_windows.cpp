/*
 * Ties a brick's control, model and window together under the address of its runtime: serve fills
 * the entry, openPanel adds the form on first request, and panel looks it up.
 */
#include "panel/panel_windows.h"

namespace kel::panel {

PanelWindows::~PanelWindows() {
  for (auto& [runtime, served] : served_) {
    // The control must stop calling back into this object before it goes. The form follows, and
    // then the model, because the form was built on a reference to that model.
    served.control->setPanelOpener(nullptr);
    served.form.reset();
    served.model.reset();
  }
}

bool PanelWindows::serve(const ui::Form& owner, const ui::ControlHost& host) {
  const auto control = com::ComPtr<com::Unknown>::retain(&host.control());
  com::ComPtr<sim::PanelAccess> access;
  if (com::failed(control.query(access)) || !access) return false;
  sim::BrickRuntime& runtime = access->runtime();
  access->setPanelOpener(this);
  Served& served = served_[&runtime];
  served.model = std::make_unique<PanelModel>(runtime);
  served.control = std::move(access);
  served.owner = &owner;
  return true;
}

PanelForm* PanelWindows::panel(const sim::BrickRuntime& runtime) const {
  const auto found = served_.find(&runtime);
  return found == served_.end() ? nullptr : found->second.form.get();
}

void PanelWindows::openPanel(sim::BrickRuntime& runtime) {
  Served& served = served_.at(&runtime);
  if (!served.form) served.form = std::make_unique<PanelForm>(application_, *served.model);
  served.form->open(served.owner);
}

}  // namespace kel::panel
