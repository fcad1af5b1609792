#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

// The simulated brick's debugging interface: a dispatch interface of its own that the simulated
// brick answers besides _DSpirit, asked for by this id, wherever the brick runs (in the program or
// as kelmora-brick.dll). Only numbers and texts cross it (VT_I2, VT_I4, VT_BOOL and VT_BSTR), so
// that a brick in another module can be debugged without anything of either side's C++ runtime
// crossing. It speaks of the brick's own terms: tasks, the calls of a task's download that made
// its commands (counted from 1 after OpenTaskBlock), operands and relations as the control takes
// them, and times in milliseconds of the brick's clock. The binding calls it by these rows and the
// simulated brick answers it by them; a row is the only place its dispatch id and kinds are
// written.
namespace kel::brick_interface::debugger {

inline constexpr com::Iid kIid = com::Guid::literal("{25BC3425-C788-462E-952B-FD0EE6EF9FEE}");

// What one parameter is: a 16-bit number (VT_I2) or a 32-bit one (VT_I4, for milliseconds).
enum class Param : std::uint8_t { int16, int32 };
// What a member answers.
enum class Result : std::uint8_t { boolean, int16, int32, text };

// clang-format off
enum class Op : std::uint8_t {
  // The hold on the brick.
  Begin,            // holds the brick where it stands, paused; every task stops
  End,              // lets the brick go on as it stands
  Stop,             // every task stops, and the brick is let go
  // Moving the run.
  Resume,           // runs on from where it paused, in the brick's own time
  Pause,            // pauses where the brick stands
  Step,             // (task; -1 the task followed) until that task begins its next step
  StepBack,         // (task) back to before the last step that task began
  ContinueBack,     // back to the last breakpoint reached, or to the earliest moment held
  GoTo,             // (milliseconds) to that moment, within what is held
  RunUntil,         // (milliseconds) runs, as fast as it goes, up to that time or a pause
  // Where it stops.
  ClearBreakpoints,
  AddBreakpoint,    // (task, call, kind1, number1, relation, kind2, number2): relation -1 for
                    // none; otherwise it stops only where (kind1, number1) relation (kind2,
                    // number2) holds, the relation and operands as OpenIfBlock takes them
  NoteLines,        // (1 or 0) notes every step each task begins, or no more
  TakenLines,       // the steps noted since the last time: "time,task,call" a line
  // What the session says.
  Held,             // whether a debugger holds the brick
  Paused,
  Reason,           // why it stands where it stands: see Reason below
  Followed,         // the task it follows (the one that met a breakpoint or was stepped), or -1
  Now,              // the brick's clock
  Begun,            // when the hold began
  HeldFrom,         // from when it holds the run (later once the oldest part went)
  Frontier,         // the newest moment the run reached
  ForkedAt,         // where the last change in the past started a new run, or -1
  Revision,         // moves whenever anything the brick or the session shows moved
  // The brick at the moment shown.
  Program,          // the program selected
  TaskCall,         // (task) the call that made the command the task stands at; 0: it does not run
  Variable,         // (index)
  SetVariable,      // (index, value): a change from outside, as SetVariable(index, 2, value)
  Output,           // (output) 1 when on, plus 2 when forward
  Reading,          // (input)
  InputKind,        // (input) the sensor's kind, as SetupSensor takes it
  Recording,        // whether a task block is open: a download is under way
  Powered,
  ProgramText,      // the selected program as the brick's panel lists it, a program text
  KeptBytes,        // what the copies the session keeps take
};
// clang-format on

// Why the session stands where it stands, as Reason answers.
enum class Reason : std::int16_t {
  start = 0,
  breakpoint = 1,
  step = 2,
  moved = 3,
  held = 4,
  taskEnded = 5,
  runEnded = 6,
};

struct Member {
  Op member;
  std::string_view name;
  com::DispId dispid;
  std::array<Param, 7> params;  // the first `arity` of them
  std::size_t arity;
  Result result;

  constexpr std::span<const Param> parameters() const { return std::span(params).first(arity); }
};

namespace detail {
constexpr Member member(Op op, std::string_view name, Result result,
                        std::initializer_list<Param> params = {}) {
  Member m{op, name, static_cast<com::DispId>(op) + 1, {}, params.size(), result};
  std::size_t i = 0;
  for (const Param p : params) m.params[i++] = p;
  return m;
}
}  // namespace detail

// The members in the order of Op, each at dispatch id Op + 1.
inline constexpr std::array<Member, 35> kMembers = [] {
  using detail::member;
  constexpr auto B = Result::boolean;
  constexpr auto S = Param::int16;
  constexpr auto L = Param::int32;
  return std::array<Member, 35>{{
      member(Op::Begin, "Begin", B),
      member(Op::End, "End", B),
      member(Op::Stop, "Stop", B),
      member(Op::Resume, "Resume", B),
      member(Op::Pause, "Pause", B),
      member(Op::Step, "Step", B, {S}),
      member(Op::StepBack, "StepBack", B, {S}),
      member(Op::ContinueBack, "ContinueBack", B),
      member(Op::GoTo, "GoTo", B, {L}),
      member(Op::RunUntil, "RunUntil", B, {L}),
      member(Op::ClearBreakpoints, "ClearBreakpoints", B),
      member(Op::AddBreakpoint, "AddBreakpoint", B, {S, S, S, S, S, S, S}),
      member(Op::NoteLines, "NoteLines", B, {S}),
      member(Op::TakenLines, "TakenLines", Result::text),
      member(Op::Held, "Held", B),
      member(Op::Paused, "Paused", B),
      member(Op::Reason, "Reason", Result::int16),
      member(Op::Followed, "Followed", Result::int16),
      member(Op::Now, "Now", Result::int32),
      member(Op::Begun, "Begun", Result::int32),
      member(Op::HeldFrom, "HeldFrom", Result::int32),
      member(Op::Frontier, "Frontier", Result::int32),
      member(Op::ForkedAt, "ForkedAt", Result::int32),
      member(Op::Revision, "Revision", Result::int32),
      member(Op::Program, "Program", Result::int16),
      member(Op::TaskCall, "TaskCall", Result::int16, {S}),
      member(Op::Variable, "Variable", Result::int16, {S}),
      member(Op::SetVariable, "SetVariable", B, {S, S}),
      member(Op::Output, "Output", Result::int16, {S}),
      member(Op::Reading, "Reading", Result::int16, {S}),
      member(Op::InputKind, "InputKind", Result::int16, {S}),
      member(Op::Recording, "Recording", B),
      member(Op::Powered, "Powered", B),
      member(Op::ProgramText, "ProgramText", Result::text),
      member(Op::KeptBytes, "KeptBytes", Result::int32),
  }};
}();

constexpr const Member& member(Op op) {
  return kMembers[static_cast<std::size_t>(op)];
}
constexpr com::DispId dispid(Op op) {
  return member(op).dispid;
}
// The member with this dispatch id, or null.
constexpr const Member* findMember(com::DispId id) {
  if (id < 1 || static_cast<std::size_t>(id) > kMembers.size()) return nullptr;
  return &kMembers[static_cast<std::size_t>(id - 1)];
}

constexpr bool membersInPlace() {
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (static_cast<std::size_t>(kMembers[i].member) != i) return false;
  }
  return true;
}
static_assert(membersInPlace(), "a member's row is not at its Op's place");

}  // namespace kel::brick_interface::debugger
