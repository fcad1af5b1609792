#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "brick_interface/member_table.h"
#include "platform/com/dispatch.h"

// The 26 methods of the brick control's dispatch interface, _DSpirit: each one's dispatch id, its
// parameters in declared order and its result. The binding calls them by these rows, every brick
// control answers them by these rows, and a program's download makes them; a row is the only
// place its dispatch id and kinds are written.
namespace kel::brick_interface {

// What one parameter is: a 16-bit signed number (VT_I2), or an output list, a text of digits
// that each name one output (VT_BSTR).
enum class Param : std::uint8_t { int16, outputList };
// What a method answers: a 16-bit boolean (VT_BOOL) or a 16-bit signed number (VT_I2).
enum class Result : std::uint8_t { boolean, int16 };

// One argument as a method takes it: a number, or an output list such as "02".
using Argument = std::variant<std::int16_t, std::string>;

// clang-format off
enum class Op : std::uint8_t {
  ReadValue, CloseTaskBlock, RunTask, SwitchOn, SwitchOff, SetDirectionA, SetDirectionB,
  OpenLink, SetVariable, AddToVariable, ProbeLinkA, OpenTaskBlock, SetupSensor,
  SetupSensorMode, SelectProgram, OpenElseBranch, CloseIfBlock, CloseRepeatBlock,
  CloseWhileBlock, OpenIfBlock, OpenWhileBlock, Delay, OpenRepeatBlock, ProbeLinkB,
  ProbeLinkC, CloseLink,
};
// clang-format on

struct Operation {
  Op member;
  std::string_view name;
  com::DispId dispid;
  std::array<Param, 5> params;  // the first `arity` of them
  std::size_t arity;
  Result result;

  constexpr std::span<const Param> parameters() const { return std::span(params).first(arity); }
};

namespace detail {
constexpr Operation op(Op member, std::string_view name, com::DispId id, Result result) {
  return {member, name, id, {}, 0, result};
}
constexpr Operation op(Op member, std::string_view name, com::DispId id, std::size_t arity,
                       Result result, Param kind = Param::int16) {
  Operation o{member, name, id, {}, arity, result};
  for (std::size_t i = 0; i < arity; ++i) o.params[i] = kind;
  return o;
}
}  // namespace detail

// Sorted by dispatch id, which is also the order of Op.
inline constexpr std::array<Operation, 26> kOperations = [] {
  using detail::op;
  constexpr auto B = Result::boolean;
  constexpr auto I = Result::int16;
  constexpr auto list = Param::outputList;
  return std::array<Operation, 26>{{
      op(Op::ReadValue, "ReadValue", 4, 2, I),
      op(Op::CloseTaskBlock, "CloseTaskBlock", 6, I),
      op(Op::RunTask, "RunTask", 14, 1, B),
      op(Op::SwitchOn, "SwitchOn", 17, 1, B, list),
      op(Op::SwitchOff, "SwitchOff", 18, 1, B, list),
      op(Op::SetDirectionA, "SetDirectionA", 19, 1, B, list),
      op(Op::SetDirectionB, "SetDirectionB", 20, 1, B, list),
      op(Op::OpenLink, "OpenLink", 22, B),
      op(Op::SetVariable, "SetVariable", 25, 3, B),
      op(Op::AddToVariable, "AddToVariable", 27, 3, B),
      op(Op::ProbeLinkA, "ProbeLinkA", 37, B),
      op(Op::OpenTaskBlock, "OpenTaskBlock", 39, 1, B),
      op(Op::SetupSensor, "SetupSensor", 42, 2, B),
      op(Op::SetupSensorMode, "SetupSensorMode", 43, 3, B),
      op(Op::SelectProgram, "SelectProgram", 48, 1, B),
      op(Op::OpenElseBranch, "OpenElseBranch", 51, B),
      op(Op::CloseIfBlock, "CloseIfBlock", 52, B),
      op(Op::CloseRepeatBlock, "CloseRepeatBlock", 53, B),
      op(Op::CloseWhileBlock, "CloseWhileBlock", 54, B),
      op(Op::OpenIfBlock, "OpenIfBlock", 55, 5, B),
      op(Op::OpenWhileBlock, "OpenWhileBlock", 56, 5, B),
      op(Op::Delay, "Delay", 59, 2, B),
      op(Op::OpenRepeatBlock, "OpenRepeatBlock", 60, 2, B),
      op(Op::ProbeLinkB, "ProbeLinkB", 77, B),
      op(Op::ProbeLinkC, "ProbeLinkC", 79, B),
      op(Op::CloseLink, "CloseLink", 85, B),
  }};
}();

static_assert(inPlace<Operation>(kOperations), "an operation's row is not at its Op's place");
static_assert(ascendingIds<Operation>(kOperations),
              "the operations' dispatch ids are not ascending");

constexpr const Operation& operation(Op op) {
  return kOperations[static_cast<std::size_t>(op)];
}
constexpr com::DispId dispid(Op op) {
  return operation(op).dispid;
}

namespace detail {
// For each dispatch id up to the largest, the place of its operation's row, or -1: a control looks
// an operation up on every call it serves.
inline constexpr auto kOperationAt = [] {
  std::array<std::int8_t, kOperations.back().dispid + 1> at{};
  at.fill(-1);
  for (std::size_t i = 0; i < kOperations.size(); ++i) {
    at[static_cast<std::size_t>(kOperations[i].dispid)] = static_cast<std::int8_t>(i);
  }
  return at;
}();
}  // namespace detail

// The operation with this dispatch id, or null.
constexpr const Operation* findOperation(com::DispId id) {
  if (id < 0 || static_cast<std::size_t>(id) >= detail::kOperationAt.size()) return nullptr;
  const std::int8_t at = detail::kOperationAt[static_cast<std::size_t>(id)];
  return at < 0 ? nullptr : &kOperations[static_cast<std::size_t>(at)];
}

// The C++ type of an operation's result.
template <Op op>
using ResultOf = std::conditional_t<operation(op).result == Result::boolean, bool, std::int16_t>;

}  // namespace kel::brick_interface
