#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/ui/component.h"
#include "platform/view/view_object.h"

namespace kel::ui {

// A component that hosts a control, created by class id and loaded with its persisted state
// when the component is made. It holds the control for its own life.
class ControlHost : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::controlHost;

  // Creation failures (class not registered, a refused state block) are thrown as they come.
  ControlHost(std::string name, const com::ClassRegistry& registry, const com::Clsid& clsid,
              std::span<const std::uint8_t> state);
  ~ControlHost() override;

  // The control itself, for the typed binding built on top of this host.
  com::Unknown& control() const noexcept { return *control_; }

  // Toolkit side: the site that shows the control, handed straight to the control's view; null
  // detaches it. The control learns of a site only once one is attached, so that it never sees
  // two clocks, and the toolkit detaches its site before that goes away.
  void attachSite(view::SiteServices* site);
  bool hasView() const noexcept { return static_cast<bool>(view_); }
  // The control's view, for a site that passes it the mouse and its wake-ups itself; null when
  // it has none.
  view::ViewObject* view() const noexcept { return view_.get(); }
  void paint(view::Painter& painter) const;
  void mousePress(view::Point at, view::MouseButton button);
  void mouseRelease(view::Point at, view::MouseButton button);
  void mouseDoubleClick(view::Point at, view::MouseButton button);
  void wake();
  void open();
  std::string accessibleDescription() const;

 private:
  com::ComPtr<com::Unknown> control_;
  com::ComPtr<view::ViewObject> view_;
  view::SiteServices* site_ = nullptr;  // not owned
};

}  // namespace kel::ui
