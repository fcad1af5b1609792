#pragma once

#include <span>

#include "brick_interface/operations.h"
#include "brick_interface/properties.h"
#include "engine/operations.h"
#include "platform/com/dispatch.h"
#include "simulator/fault_plan.h"
#include "simulator/saved_state.h"

namespace kel::sim {

// Turns late-bound calls into typed operations, and every failure into a dispatch result:
//   unknown dispatch id, or a method called as a property (or the reverse): hr::memberNotFound;
//   wrong number of arguments: hr::badParamCount;
//   an argument that cannot be coerced: hr::typeMismatch (hr::overflow for a VT_I4 out of the
//   16-bit range);
//   the control refuses the call: hr::exception, with the sentence and kErrorSource in ExcepInfo.
// Nothing escapes as a C++ exception. A call that fails while a task block is open abandons that
// download.
class DispatchAdapter {
 public:
  DispatchAdapter(Operations& operations, Settings& settings, FaultPlan& faults)
      : operations_(operations), settings_(settings), faults_(faults) {}

  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) noexcept;

 private:
  com::HResult dispatch(com::DispId member, com::InvokeKind kind,
                        std::span<const com::Variant> args, com::Variant* result,
                        com::ExcepInfo* excep);
  com::HResult property(brick_interface::Property member, com::InvokeKind kind,
                        std::span<const com::Variant> args, com::Variant* result);
  com::Variant perform(const brick_interface::Operation& operation,
                       std::span<const com::Variant> args);

  Operations& operations_;
  Settings& settings_;
  FaultPlan& faults_;
};

}  // namespace kel::sim
