#pragma once

#include "platform/com/unknown.h"
#include "simulator/brick_runtime.h"

namespace kel::sim {

// What opens the brick's panel: the layer above the window layer and the simulator, which
// alone knows how to make a window over the control's runtime. Called from the site's event, so it
// may fail with an exception the site reports.
class PanelOpener {
 public:
  virtual void openPanel(BrickRuntime& runtime) = 0;

 protected:
  ~PanelOpener() = default;
};

// The simulated control's door for its panel: ask the control object for it by this id, as for
// BrickAccess. The runtime lives as long as the control object; it records the brick's history and
// calls from the control's creation on, so a panel opened late still shows what happened.
class PanelAccess : public com::Unknown {
 public:
  static constexpr com::Iid iid = com::Guid::literal("{3D6F2B8E-7C41-4E0A-9B5D-1F8A2C6E4B70}");

  virtual BrickRuntime& runtime() = 0;
  // Who opens the panel when a person asks the control to open (ViewObject::open); null: nobody,
  // and the request is ignored. Not owned; it must detach before it goes.
  virtual void setPanelOpener(PanelOpener* opener) = 0;

 protected:
  ~PanelAccess() = default;
};

}  // namespace kel::sim
