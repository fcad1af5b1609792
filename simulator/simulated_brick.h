#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/brick.h"
#include "engine/operations.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "platform/view/view_object.h"
#include "simulator/brick_access.h"
#include "simulator/brick_runtime.h"
#include "simulator/debug_adapter.h"
#include "simulator/dispatch_adapter.h"
#include "simulator/event_connections.h"
#include "simulator/fault_plan.h"
#include "simulator/panel_access.h"
#include "simulator/picture.h"
#include "simulator/saved_state.h"

namespace kel::sim {

// The simulated brick control as a COM-style object: the control's dispatch interface (answered
// also under brick_interface::kDSpiritIid), its persisted state, its events, its face for a site,
// BrickAccess and PanelAccess, and the debugging interface (brick_interface/debugging.h) as an
// object of its own that holds the control. Create it with createSimulatedBrick() or through the
// class registry.
//
// Time: with a site attached, every call first brings the brick to its clock, which follows the
// site's at the speed the panel sets (or stands while paused); after any change the control asks
// the site to repaint when the brick's revisions say that what its face shows moved, and to wake
// it when a task is due next. An idle or paused brick asks for nothing. Without a site the brick
// stands still until it is advanced through BrickAccess. Every call through the dispatch
// interface goes to the runtime's call trace.
class SimulatedBrick final : public com::Object<com::Dispatch, com::PersistData, com::EventSource,
                                                view::ViewObject, BrickAccess, PanelAccess>,
                             private BrickListener {
 public:
  SimulatedBrick();
  ~SimulatedBrick() override;

  // Answers the debugging interface's id with a new object for it, made only when asked for.
  com::HResult queryInterface(const com::Iid& id, void** out) override;

  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) override;

  com::HResult load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) override;

  com::HResult advise(const com::Iid& eventIid, com::Dispatch* sink,
                      std::uint32_t* cookie) override;
  com::HResult unadvise(std::uint32_t cookie) override;

  void setSite(view::SiteServices* site) override;
  void paint(view::Painter& painter, view::Size size) override;
  void mousePress(view::Point at, view::MouseButton button) override;
  void mouseRelease(view::Point at, view::MouseButton button) override;
  void mouseDoubleClick(view::Point at, view::MouseButton button) override;
  void wake() override;
  void open() override;
  std::string accessibleDescription() const override;

  Brick& brick() override { return brick_; }
  FaultPlan& faults() override { return faults_; }
  BrickRuntime& runtime() override { return runtime_; }
  void setPanelOpener(PanelOpener* opener) override { opener_ = opener; }

  const SavedState& savedState() const { return data_; }

 protected:
  void* findInterface(const com::Iid& id) override;

 private:
  class Call;
  class Debugging;
  com::HResult invokeDebugging(com::DispId member, com::InvokeKind kind,
                               std::span<const com::Variant> args, com::Variant* result,
                               com::ExcepInfo* excep);

  void brickChanged() override;
  // Moves whenever anything the face shows may have changed.
  std::uint64_t faceRevision() const;
  void catchUp();
  void settle();
  void report(const Change& change);

  Brick brick_;
  Operations operations_{brick_};
  FaultPlan faults_;
  SavedState data_;
  DispatchAdapter adapter_{operations_, data_.settings, faults_};
  bool loaded_ = false;
  EventConnections sinks_;

  view::SiteServices* site_ = nullptr;
  BrickRuntime runtime_{brick_, {}};
  DebugAdapter debugging_{runtime_, operations_};
  PanelOpener* opener_ = nullptr;
  std::optional<view::SiteServices::Clock::time_point> wakeAsked_;
  std::optional<std::uint64_t> shown_;  // the face's revision the site was last told about
  view::Size paintedSize_ = kPictureSize;
  std::optional<int> heldInput_;  // the touch input held down by the mouse
  int depth_ = 0;
};

}  // namespace kel::sim
