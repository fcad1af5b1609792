#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "brick_interface/debugging.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

namespace kel::brick {

class TSpirit;

// The typed binding to the simulated brick's debugging interface (brick_interface/debugging.h):
// one method per member, each a late-bound call by its dispatch id, as TSpirit calls the
// control's operations. A refused call throws: the control's sentence as com::ExceptionError, any
// other code as SystemError.
class SpiritDebugger {
 public:
  using Op = brick_interface::debugger::Op;

  // The debugging interface of the control that `spirit` hosts, or nothing when that control
  // answers none: it is not the simulated brick.
  static std::optional<SpiritDebugger> of(TSpirit& spirit);

  bool Begin() { return call<Op::Begin, bool>(); }
  bool End() { return call<Op::End, bool>(); }
  bool Stop() { return call<Op::Stop, bool>(); }
  bool Resume() { return call<Op::Resume, bool>(); }
  bool Pause() { return call<Op::Pause, bool>(); }
  bool Step(std::int16_t task) { return call<Op::Step, bool>(task); }
  bool StepBack(std::int16_t task) { return call<Op::StepBack, bool>(task); }
  bool ContinueBack() { return call<Op::ContinueBack, bool>(); }
  bool GoTo(std::int32_t ms) { return call<Op::GoTo, bool>(ms); }
  bool RunUntil(std::int32_t ms) { return call<Op::RunUntil, bool>(ms); }
  bool ClearBreakpoints() { return call<Op::ClearBreakpoints, bool>(); }
  bool AddBreakpoint(std::int16_t task, std::int16_t origin, std::int16_t kind1,
                     std::int16_t number1, std::int16_t relation, std::int16_t kind2,
                     std::int16_t number2) {
    return call<Op::AddBreakpoint, bool>(task, origin, kind1, number1, relation, kind2, number2);
  }
  bool NoteLines(bool on) { return call<Op::NoteLines, bool>(static_cast<std::int16_t>(on)); }
  std::string TakenLines() { return call<Op::TakenLines, std::string>(); }
  bool Held() { return call<Op::Held, bool>(); }
  bool Paused() { return call<Op::Paused, bool>(); }
  std::int16_t Reason() { return call<Op::Reason, std::int16_t>(); }
  std::int16_t Followed() { return call<Op::Followed, std::int16_t>(); }
  std::int32_t Now() { return call<Op::Now, std::int32_t>(); }
  std::int32_t Begun() { return call<Op::Begun, std::int32_t>(); }
  std::int32_t HeldFrom() { return call<Op::HeldFrom, std::int32_t>(); }
  std::int32_t Frontier() { return call<Op::Frontier, std::int32_t>(); }
  std::int32_t ForkedAt() { return call<Op::ForkedAt, std::int32_t>(); }
  std::int32_t Revision() { return call<Op::Revision, std::int32_t>(); }
  std::int16_t Program() { return call<Op::Program, std::int16_t>(); }
  std::int16_t TaskCall(std::int16_t task) { return call<Op::TaskCall, std::int16_t>(task); }
  std::int16_t Variable(std::int16_t index) { return call<Op::Variable, std::int16_t>(index); }
  bool SetVariable(std::int16_t index, std::int16_t value) {
    return call<Op::SetVariable, bool>(index, value);
  }
  std::int16_t Output(std::int16_t output) { return call<Op::Output, std::int16_t>(output); }
  std::int16_t Reading(std::int16_t input) { return call<Op::Reading, std::int16_t>(input); }
  std::int16_t InputKind(std::int16_t input) { return call<Op::InputKind, std::int16_t>(input); }
  bool Recording() { return call<Op::Recording, bool>(); }
  bool Powered() { return call<Op::Powered, bool>(); }
  std::string ProgramText() { return call<Op::ProgramText, std::string>(); }
  std::int32_t KeptBytes() { return call<Op::KeptBytes, std::int32_t>(); }

 private:
  explicit SpiritDebugger(com::ComPtr<com::Dispatch> dispatch) : dispatch_(std::move(dispatch)) {}

  template <Op op>
  static constexpr const brick_interface::debugger::Member& kRow =
      brick_interface::debugger::member(op);
  template <Op op>
  using ResultOf = std::conditional_t<
      kRow<op>.result == brick_interface::debugger::Result::boolean, bool,
      std::conditional_t<
          kRow<op>.result == brick_interface::debugger::Result::int16, std::int16_t,
          std::conditional_t<kRow<op>.result == brick_interface::debugger::Result::int32,
                             std::int32_t, std::string>>>;

  // A method whose argument or result types differ from its row does not compile.
  template <Op op, class R, class... Args>
  R call(Args... args) {
    static_assert(std::is_same_v<R, ResultOf<op>>, "result type differs from the table");
    static_assert(sizeof...(Args) == kRow<op>.arity, "argument count differs from the table");
    return callWith<op>(std::index_sequence_for<Args...>{}, args...);
  }
  template <Op op, std::size_t... I, class... Args>
  ResultOf<op> callWith(std::index_sequence<I...>, Args... args) {
    using brick_interface::debugger::Param;
    static_assert(
        ((std::is_same_v<Args, std::int16_t> == (kRow<op>.params[I] == Param::int16)) && ...),
        "argument kinds differ from the table");
    const std::array<com::Variant, sizeof...(Args)> list{argument(args)...};
    const com::Variant result = invoke(kRow<op>.dispid, list);
    using R = ResultOf<op>;
    if constexpr (std::is_same_v<R, bool>) {
      return result.toBool();
    } else if constexpr (std::is_same_v<R, std::int16_t>) {
      return result.toI2();
    } else if constexpr (std::is_same_v<R, std::int32_t>) {
      return result.toI4();
    } else {
      return result.toBstr().toUtf8();
    }
  }

  static com::Variant argument(std::int16_t value) { return com::Variant::i2(value); }
  static com::Variant argument(std::int32_t value) { return com::Variant::i4(value); }
  com::Variant invoke(com::DispId member, std::span<const com::Variant> args);

  com::ComPtr<com::Dispatch> dispatch_;
};

}  // namespace kel::brick
