#include "brick_dll/brick_control.h"

#include <olectl.h>

#include <memory>
#include <utility>

#include "brick_dll/brick_face.h"
#include "brick_dll/brick_type_library.h"
#include "brick_interface/debugging.h"
#include "brick_interface/events.h"
#include "brick_interface/identity.h"
#include "platform/com/errors.h"
#include "platform/com/win32/server/served_control.h"
#include "platform/ui/win32/view_face.h"
#include "platform/view/view_object.h"
#include "simulator/panel_access.h"
#include "simulator/picture.h"
#include "simulator/registration.h"
#include "simulator/saved_state.h"

namespace kel::brick_dll {

namespace {

// The face's extent before a container loads a saved state: the simulated brick's own.
constexpr SIZEL kExtent{sim::SavedState{}.extentWidth, sim::SavedState{}.extentHeight};

}  // namespace

com::win32::NativePtr<IUnknown> createBrickControl(com::win32::ModuleCount& module) {
  com::ComPtr<com::Unknown> brick = sim::createSimulatedBrick();
  com::ComPtr<view::ViewObject> view;
  com::check(brick.query(view));
  com::ComPtr<sim::PanelAccess> access;
  com::check(brick.query(access));
  // Named as the site of the program's own window names it for screen readers.
  auto face =
      std::make_unique<BrickFace>(std::make_unique<ui::win32::ViewFace>(
                                      std::move(view), ui::Font{"MS Sans Serif", 11}, "Brick"),
                                  *access);
  com::win32::ServedClass served{
      brick_interface::kSpiritClsid,
      brick_interface::kDSpiritIid,
      brick_interface::kDSpiritEventsIid,
      kBrickMiscStatus,
      kExtent,
      brick_interface::dispid(brick_interface::Event::OnAsyncronBrickError),
      brick_interface::debugger::kIid,
      [] {
        BrickTypeInfo types = buildBrickTypeInfo();
        return com::win32::ServedTypes{std::move(types.coclass), std::move(types.dispatch)};
      }};
  com::win32::NativePtr<com::win32::ServedControl> control =
      com::win32::makeNative<com::win32::ServedControl>(module, std::move(served), std::move(brick),
                                                        std::move(face));
  return com::win32::NativePtr<IUnknown>::adopt(static_cast<IDispatch*>(control.detach()));
}

}  // namespace kel::brick_dll
