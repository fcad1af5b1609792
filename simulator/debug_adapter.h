#pragma once

#include <span>

#include "brick_interface/debugging.h"
#include "engine/operations.h"
#include "engine/virtual_clock.h"
#include "platform/com/dispatch.h"
#include "simulator/brick_runtime.h"

namespace kel::sim {

// Answers the calls of the debugging interface (brick_interface/debugging.h) on the control's
// runtime, at the site's time `now`: its members turned into the runtime's debugging commands
// and readings of the brick. Every failure becomes a dispatch result as the control's own calls
// do: an unknown member hr::memberNotFound, a wrong number of arguments hr::badParamCount, an
// argument that cannot be coerced its coercion's code, a refusal hr::exception with its sentence
// in the user's language. Nothing escapes as a C++ exception.
class DebugAdapter {
 public:
  DebugAdapter(BrickRuntime& runtime, const Operations& operations)
      : runtime_(runtime), operations_(operations) {}

  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep, VirtualClock::Real now) noexcept;

 private:
  com::Variant perform(brick_interface::debugger::Op op, std::span<const std::int32_t> n,
                       VirtualClock::Real now);
  DebugSession& held();

  BrickRuntime& runtime_;
  const Operations& operations_;
};

}  // namespace kel::sim
