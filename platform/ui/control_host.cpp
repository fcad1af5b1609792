#include "platform/ui/control_host.h"

namespace kel::ui {

ControlHost::ControlHost(std::string name, const com::ClassRegistry& registry,
                         const com::Clsid& clsid, std::span<const std::uint8_t> state)
    : Component(std::move(name), ComponentKind::controlHost),
      control_(registry.createLoaded(clsid, state)) {
  // A control without a view is legal: it is hosted, just not drawn.
  (void)control_.query(view_);
}

ControlHost::~ControlHost() {
  attachPeer(nullptr);
}

void ControlHost::attachPeer(SitePeer* peer) {
  if (peer_ == peer) return;
  if (view_ && peer_) view_->setSite(nullptr);
  peer_ = peer;
  if (view_ && peer_) view_->setSite(this);
}

void ControlHost::paint(Painter& painter) const {
  if (view_) view_->paint(painter, Size{bounds().width, bounds().height});
}

void ControlHost::mousePress(Point at, MouseButton button) {
  if (view_) view_->mousePress(at, button);
}

void ControlHost::mouseRelease(Point at, MouseButton button) {
  if (view_) view_->mouseRelease(at, button);
}

void ControlHost::wake() {
  if (view_) view_->wake();
}

std::string ControlHost::accessibleDescription() const {
  return view_ ? view_->accessibleDescription() : std::string();
}

SiteServices::Clock::time_point ControlHost::now() const {
  return peer_ ? peer_->now() : Clock::now();
}

void ControlHost::invalidate() {
  if (peer_) peer_->invalidate();
}

void ControlHost::wakeAt(Clock::time_point when) {
  if (peer_) peer_->wakeAt(when);
}

void ControlHost::descriptionChanged() {
  if (peer_) peer_->descriptionChanged();
}

}  // namespace kel::ui
