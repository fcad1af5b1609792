#include "panel/panel_windows.h"

namespace kel::panel {

PanelWindows::~PanelWindows() {
  for (const auto& control : controls_) control->setPanelOpener(nullptr);
  panels_.clear();
}

bool PanelWindows::serve(const ui::ControlHost& host) {
  const auto control = com::ComPtr<com::Unknown>::retain(&host.control());
  com::ComPtr<sim::PanelAccess> access;
  if (com::failed(control.query(access)) || !access) return false;
  access->setPanelOpener(this);
  controls_.push_back(std::move(access));
  return true;
}

PanelForm* PanelWindows::panel(const sim::PanelModel& model) const {
  const auto found = panels_.find(&model);
  return found == panels_.end() ? nullptr : found->second.get();
}

void PanelWindows::openPanel(sim::PanelModel& model) {
  auto& form = panels_[&model];
  if (!form) form = std::make_unique<PanelForm>(application_, model);
  form->open();
}

}  // namespace kel::panel
