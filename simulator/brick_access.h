#pragma once

#include "engine/brick.h"
#include "platform/com/unknown.h"
#include "simulator/fault_plan.h"

namespace kel::sim {

// The simulated control's own door for tests and for the layers that show or drive the brick
// without the dispatch interface: ask the control object for it by this id, e.g.
//
//   com::ComPtr<sim::BrickAccess> access;
//   com::check(control.query(access));
//   access->brick().switchPower(false);              // the brick goes dark
//   access->brick().pressTouch(0, true);             // input 1 pressed
//   access->brick().advanceBy(std::chrono::seconds(5));
//   access->faults().answerFalse(brick_interface::dispid(brick_interface::Op::ProbeLinkB));
//
// Changes made through brick() reach the control as if a person had made them: events fire,
// and an attached site is asked to repaint and to wake the control when something is due. With a
// site attached the site's clock leads; advancing the brick by hand moves it ahead of that clock,
// and it waits there until the site's clock catches up. The references stay valid as long as the
// control object lives.
class BrickAccess : public com::Unknown {
 public:
  static constexpr com::Iid iid = com::Guid::literal("{661A7137-185A-4966-88D2-C29F1157CDCB}");

  virtual Brick& brick() = 0;
  virtual FaultPlan& faults() = 0;

 protected:
  ~BrickAccess() = default;
};

}  // namespace kel::sim
