#include "simulator/debug_adapter.h"

#include <array>
#include <string>

#include "engine/brick_error.h"
#include "engine/program_listing.h"
#include "simulator/call_answer.h"

namespace kel::sim {

namespace {

namespace dbg = brick_interface::debugger;

std::int32_t milliseconds(VirtualTime at) {
  return static_cast<std::int32_t>(std::min<VirtualTime::rep>(at.count(), INT32_MAX));
}

// The lines noted since the last time, "time,task,call" each.
std::string linesText(const std::vector<LineRun>& lines) {
  std::string text;
  for (const LineRun& line : lines) {
    text += std::to_string(line.moment.at.count());
    text += ',';
    text += std::to_string(line.task);
    text += ',';
    text += std::to_string(line.origin);
    text += '\n';
  }
  return text;
}

std::optional<Condition> conditionOf(std::span<const std::int32_t> n) {
  if (n[4] == -1) return std::nullopt;
  const auto i2 = [&](std::size_t i) { return static_cast<std::int16_t>(n[i]); };
  return Condition{makeOperand(i2(2), i2(3)), makeRelation(i2(4)), makeOperand(i2(5), i2(6))};
}

}  // namespace

com::HResult DebugAdapter::invoke(com::DispId member, com::InvokeKind kind,
                                  std::span<const com::Variant> args, com::Variant* result,
                                  com::ExcepInfo* excep, VirtualClock::Real now) noexcept {
  return answer(
      [&] {
        const dbg::Member* found = dbg::findMember(member);
        if (!found || kind != com::InvokeKind::method) return com::hr::memberNotFound;
        if (args.size() != found->arity) return com::hr::badParamCount;
        // Every argument is coerced before anything is done, so a mismatch changes nothing.
        std::array<std::int32_t, 7> n{};
        for (std::size_t i = 0; i < args.size(); ++i) {
          n[i] = found->params[i] == dbg::Param::int16 ? args[i].toI2() : args[i].toI4();
        }
        com::Variant answered = perform(found->member, std::span(n).first(args.size()), now);
        if (result) *result = std::move(answered);
        return com::hr::ok;
      },
      excep);
}

DebugSession& DebugAdapter::held() {
  DebugSession* session = runtime_.debugSession();
  if (!session) throw BrickError(Message("No debugger holds the brick."));
  return *session;
}

com::Variant DebugAdapter::perform(dbg::Op op, std::span<const std::int32_t> n,
                                   VirtualClock::Real now) {
  using com::Variant;
  const auto yes = Variant::boolean(true);
  Brick& brick = runtime_.brick();
  const auto command = [&](const auto& act) {
    held();
    return runtime_.debug(now, act);
  };
  switch (op) {
    case dbg::Op::Begin:
      if (operations_.recording()) {
        throw BrickError(
            Message("A download is under way: the brick can be debugged once it "
                    "is done."));
      }
      runtime_.beginDebugging(now);
      return yes;
    case dbg::Op::End:
      runtime_.endDebugging(now);
      return yes;
    case dbg::Op::Stop:
      if (runtime_.debugSession()) brick.stopTasks();
      runtime_.endDebugging(now);
      return yes;
    case dbg::Op::Resume:
      held();
      runtime_.resume(now);
      return yes;
    case dbg::Op::Pause:
      held();
      runtime_.pause(now);
      return yes;
    case dbg::Op::Step:
      return Variant::boolean(
          command([&](DebugSession& s) { return s.step(static_cast<int>(n[0])); }));
    case dbg::Op::StepBack:
      return Variant::boolean(
          command([&](DebugSession& s) { return s.stepBack(static_cast<int>(n[0])); }));
    case dbg::Op::ContinueBack:
      command([](DebugSession& s) { s.continueBack(); });
      return yes;
    case dbg::Op::GoTo:
      command([&](DebugSession& s) { s.goTo(VirtualTime(n[0])); });
      return yes;
    case dbg::Op::RunUntil:
      command([&](DebugSession& s) { s.runUntil(VirtualTime(n[0])); });
      return yes;
    case dbg::Op::ClearBreakpoints:
      held().clearBreakpoints();
      return yes;
    case dbg::Op::AddBreakpoint: {
      const int task = checkTask(static_cast<std::int16_t>(n[0]));
      std::optional<Condition> condition = conditionOf(n);
      DebugSession& session = held();
      std::vector<Breakpoint> kept(session.breakpoints(task).begin(),
                                   session.breakpoints(task).end());
      kept.push_back({static_cast<std::uint16_t>(n[1]), condition});
      session.setBreakpoints(task, std::move(kept));
      return yes;
    }
    case dbg::Op::NoteLines:
      held().noteLines(n[0] != 0);
      return yes;
    case dbg::Op::TakenLines:
      return Variant::bstr(linesText(held().takeLines()));
    case dbg::Op::Held:
      return Variant::boolean(runtime_.debugSession() != nullptr);
    case dbg::Op::Paused:
      return Variant::boolean(held().paused());
    case dbg::Op::Reason:
      return Variant::i2(static_cast<std::int16_t>(held().reason()));
    case dbg::Op::Followed:
      return Variant::i2(static_cast<std::int16_t>(held().task()));
    case dbg::Op::Now:
      return Variant::i4(milliseconds(brick.now()));
    case dbg::Op::Begun:
      return Variant::i4(milliseconds(held().begun().at));
    case dbg::Op::HeldFrom:
      return Variant::i4(milliseconds(held().heldFrom().at));
    case dbg::Op::Frontier:
      return Variant::i4(milliseconds(held().frontier().at));
    case dbg::Op::ForkedAt: {
      const auto forked = held().forkedAt();
      return Variant::i4(forked ? milliseconds(forked->at) : -1);
    }
    case dbg::Op::Revision:
      return Variant::i4(static_cast<std::int32_t>(runtime_.revision() & 0x7fffffff));
    case dbg::Op::Program:
      return Variant::i2(static_cast<std::int16_t>(brick.selectedProgram()));
    case dbg::Op::TaskCall: {
      const int task = checkTask(static_cast<std::int16_t>(n[0]));
      const auto at = brick.taskPosition(task);
      if (!at) return Variant::i2(0);
      const auto& origins = brick.taskCode(brick.selectedProgram(), task)->origins;
      return Variant::i2(static_cast<std::int16_t>(*at < origins.size() ? origins[*at] : 0));
    }
    case dbg::Op::Variable:
      return Variant::i2(brick.variable(checkVariableIndex(static_cast<std::int16_t>(n[0]))));
    case dbg::Op::SetVariable: {
      const auto index =
          static_cast<std::uint8_t>(checkVariableIndex(static_cast<std::int16_t>(n[0])));
      brick.execute({.op = Opcode::setVariable,
                     .index = index,
                     .value = makeOperand(2, static_cast<std::int16_t>(n[1]))});
      return yes;
    }
    case dbg::Op::Output: {
      const int output = static_cast<int>(n[0]);
      if (output < 0 || output >= kOutputCount) {
        throw BrickError(Message("Output %1$s does not exist: outputs are 0 to 2.", output));
      }
      const OutputState state = brick.output(output);
      return Variant::i2(static_cast<std::int16_t>((state.on ? 1 : 0) | (state.forward ? 2 : 0)));
    }
    case dbg::Op::Reading:
      return Variant::i2(brick.inputValue(checkSensorIndex(static_cast<std::int16_t>(n[0]))));
    case dbg::Op::InputKind:
      return Variant::i2(static_cast<std::int16_t>(
          brick.state().input(checkSensorIndex(static_cast<std::int16_t>(n[0]))).kind()));
    case dbg::Op::Recording:
      return Variant::boolean(operations_.recording());
    case dbg::Op::Powered:
      return Variant::boolean(brick.powered());
    case dbg::Op::ProgramText:
      return Variant::bstr(programListingText(brick.state()));
    case dbg::Op::KeptBytes: {
      const DebugSession* session = runtime_.debugSession();
      return Variant::i4(session ? static_cast<std::int32_t>(session->record().bytes()) : 0);
    }
  }
  return yes;
}

}  // namespace kel::sim
