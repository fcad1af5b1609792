#pragma once

#include <chrono>
#include <string>

#include "platform/com/unknown.h"
#include "platform/view/geometry.h"
#include "platform/view/painter.h"

namespace kel::view {

// What a control site offers the control it hosts.
class SiteServices {
 public:
  using Clock = std::chrono::steady_clock;

  // The site's time: real time in the program, a fake clock in tests.
  virtual Clock::time_point now() const = 0;
  // Asks for ViewObject::paint soon; cheap to call often.
  virtual void invalidate() = 0;
  // Asks for one ViewObject::wake at `when` or soon after; a later request replaces an earlier
  // one, and a request in the past wakes at once (from the message loop, never inside the call).
  virtual void wakeAt(Clock::time_point when) = 0;
  // The text accessibility clients read has changed.
  virtual void descriptionChanged() = 0;

 protected:
  ~SiteServices() = default;
};

enum class MouseButton { left, right };

// The visible side of a hosted control. The host asks for it by id after creating the control;
// a control without it is hosted invisibly. All calls come from the GUI thread.
class ViewObject : public com::Unknown {
 public:
  static constexpr com::Iid iid = com::Guid::literal("{6B1C0E54-3D0A-4C8E-9F41-7A5C2E0B9D11}");

  // The host attaches itself before the first paint and detaches (null) before it goes away.
  virtual void setSite(SiteServices* site) = 0;
  virtual void paint(Painter& painter, Size size) = 0;
  virtual void mousePress(Point at, MouseButton button) = 0;
  virtual void mouseRelease(Point at, MouseButton button) = 0;
  // The second press of a double-click, in its place (its release comes as mouseRelease). A part
  // that acts on a click takes it as one more click, however quick; only a part that does
  // nothing on a click may open the control here.
  virtual void mouseDoubleClick(Point at, MouseButton button) = 0;
  // A wake-up asked for with SiteServices::wakeAt is due.
  virtual void wake() = 0;
  // A person asked to open the control: Enter or Space while its site has the focus, or the
  // site's accessible action "Open panel". A control with nothing to open ignores it.
  virtual void open() = 0;
  // The control's state in words, for accessibility clients.
  virtual std::string accessibleDescription() const = 0;

 protected:
  ~ViewObject() = default;
};

}  // namespace kel::view
