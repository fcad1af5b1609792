/*
 * Passes painting, mouse and wake calls on to the view of a hosted control. The view is queried
 * once, at construction; without one each call does nothing and the description is empty.
 */
#include "platform/ui/control_host.h"

namespace kel::ui {

ControlHost::ControlHost(std::string name, const com::ClassRegistry& registry,
                         const com::Clsid& clsid, std::span<const std::uint8_t> state)
    : Component(std::move(name), kKind), control_(registry.createLoaded(clsid, state)) {
  // A control without a view is legal: it is hosted, just not drawn.
  (void)control_.query(view_);
}

ControlHost::~ControlHost() {
  // Runs while view_ still exists, so the view drops its site before this host goes.
  attachSite(nullptr);
}

void ControlHost::attachSite(view::SiteServices* site) {
  if (site_ == site) return;
  // Moving from site A to B calls setSite(nullptr), then setSite(B); a first attach makes only the
  // second call.
  if (view_ && site_) view_->setSite(nullptr);
  site_ = site;
  if (view_ && site_) view_->setSite(site_);
}

void ControlHost::paint(view::Painter& painter) const {
  if (view_) view_->paint(painter, view::Size{bounds().width, bounds().height});
}

void ControlHost::mousePress(view::Point at, view::MouseButton button) {
  if (view_) view_->mousePress(at, button);
}

void ControlHost::mouseRelease(view::Point at, view::MouseButton button) {
  if (view_) view_->mouseRelease(at, button);
}

void ControlHost::mouseDoubleClick(view::Point at, view::MouseButton button) {
  if (view_) view_->mouseDoubleClick(at, button);
}

void ControlHost::wake() {
  if (view_) view_->wake();
}

void ControlHost::open() {
  if (view_) view_->open();
}

std::string ControlHost::accessibleDescription() const {
  return view_ ? view_->accessibleDescription() : std::string();
}

}  // namespace kel::ui
