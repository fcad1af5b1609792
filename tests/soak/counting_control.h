#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "platform/view/view_object.h"
#include "simulator/fault_plan.h"
#include "simulator/simulated_brick.h"

namespace kel::soak {

// One call as the window made it, and how it ended for the window.
struct CallRecord {
  com::DispId member = 0;
  std::vector<com::Variant> args;
  // The text the error box must show when the call failed for the window: a failed invoke, or
  // a result the binding cannot convert.
  std::optional<std::string> failure;
  std::int32_t value = 0;  // the converted result when it did not fail
};

// A thin forwarding stand-in between the window and the simulated brick. It answers every
// interface the window asks of a control by passing the call on, and watches what passes: its
// own reference count (which only the window's holders change), calls arriving while another
// one runs, and how each call ended. Faults are planned through it, so that it knows which call
// must come back faulted and can tell when the brick did not honour the plan.
class CountingControl final
    : public com::Object<com::Dispatch, com::PersistData, com::EventSource, view::ViewObject> {
 public:
  explicit CountingControl(com::ComPtr<sim::SimulatedBrick> inner);

  sim::SimulatedBrick& inner() const noexcept { return *inner_; }

  // Plans `fault` for calls nth to nth + times - 1 of `member` from now on. Refused (false)
  // when those calls are not all later than every fault planned for `member` before, since two
  // faults on one call would leave it to the plan's tie rule which one shows.
  bool planFault(com::DispId member, sim::FaultPlan::Fault fault, int nth, int times);

  // The calls since the last take, in order.
  std::vector<CallRecord> takeCalls();
  // Whether a call arrived while another was still running, ever.
  bool overlapped() const noexcept { return overlapped_; }
  // Planned faults that did not come back as planned, since the last take.
  std::vector<std::string> takeViolations();
  std::uint64_t totalCalls() const noexcept { return totalCalls_; }
  // Calls that a planned fault fell on.
  std::uint64_t faultsHit() const noexcept { return faultsHit_; }

  // --- the interfaces, forwarded ---
  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) override;
  com::HResult load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) override;
  com::HResult advise(const com::Iid& eventIid, com::Dispatch* sink,
                      std::uint32_t* cookie) override;
  com::HResult unadvise(std::uint32_t cookie) override;
  void setSite(view::SiteServices* site) override { inner_->setSite(site); }
  void paint(view::Painter& painter, view::Size size) override { inner_->paint(painter, size); }
  void mousePress(view::Point at, view::MouseButton button) override {
    inner_->mousePress(at, button);
  }
  void mouseRelease(view::Point at, view::MouseButton button) override {
    inner_->mouseRelease(at, button);
  }
  void wake() override { inner_->wake(); }
  void mouseDoubleClick(view::Point at, view::MouseButton button) override {
    inner_->mouseDoubleClick(at, button);
  }
  void open() override { inner_->open(); }
  std::string accessibleDescription() const override { return inner_->accessibleDescription(); }

 protected:
  void* findInterface(const com::Iid& id) override;

 private:
  struct Planned {
    std::uint64_t first;  // the calls of the member it falls on, counted from 1
    std::uint64_t last;
    sim::FaultPlan::Fault fault;
  };

  void checkPlanned(com::DispId member, std::uint64_t call, com::HResult code,
                    const com::Variant& result, const com::ExcepInfo& excep);

  com::ComPtr<sim::SimulatedBrick> inner_;
  std::map<com::DispId, std::uint64_t> callsOf_;
  std::map<com::DispId, std::vector<Planned>> planned_;
  std::vector<CallRecord> calls_;
  std::vector<std::string> violations_;
  std::uint64_t totalCalls_ = 0;
  std::uint64_t faultsHit_ = 0;
  bool inCall_ = false;
  bool overlapped_ = false;
};

// The text a person must read for a failed invoke: the control's description for hr::exception,
// otherwise (or when the description is empty) the system's message for the code.
std::string userText(com::HResult code, const com::ExcepInfo& excep);

}  // namespace kel::soak
