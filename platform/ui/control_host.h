#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/ui/component.h"
#include "platform/ui/view_object.h"

namespace kel::ui {

// The toolkit's side of a control site: whatever shows the site on screen (or a headless
// stand-in) implements it and attaches itself to the host.
class SitePeer {
 public:
  using Clock = SiteServices::Clock;

  virtual Clock::time_point now() const = 0;
  virtual void invalidate() = 0;
  virtual void wakeAt(Clock::time_point when) = 0;
  virtual void descriptionChanged() = 0;

 protected:
  ~SitePeer() = default;
};

// A component that hosts a control, created by class id and loaded with its persisted state
// when the component is made. It holds the control for its own life.
class ControlHost : public Component, private SiteServices {
 public:
  // Creation failures (class not registered, a refused state block) are thrown as they come.
  ControlHost(std::string name, const com::ClassRegistry& registry, const com::Clsid& clsid,
              std::span<const std::uint8_t> state);
  ~ControlHost() override;

  // The control itself, for the typed binding built on top of this host.
  com::Unknown& control() const noexcept { return *control_; }

  // Toolkit side. The control learns of its site only once a peer is attached, so that it
  // never sees two clocks.
  void attachPeer(SitePeer* peer);
  bool hasView() const noexcept { return static_cast<bool>(view_); }
  void paint(Painter& painter) const;
  void mousePress(Point at, MouseButton button);
  void mouseRelease(Point at, MouseButton button);
  void wake();
  std::string accessibleDescription() const;

 private:
  Clock::time_point now() const override;
  void invalidate() override;
  void wakeAt(Clock::time_point when) override;
  void descriptionChanged() override;

  com::ComPtr<com::Unknown> control_;
  com::ComPtr<ViewObject> view_;
  SitePeer* peer_ = nullptr;  // not owned: the toolkit detaches before it goes away
};

}  // namespace kel::ui
