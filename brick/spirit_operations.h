/*
 * Describes the control's operations in a table that is complete at compile time. An Op value is
 * the row number in kOperations, so operation() is a plain array access, and ResultOf picks the
 * C++ return type from the same row. A new operation therefore needs an enumerator and a row at
 * the same position, and a larger array size; the assertions at the end catch a reused DISPID or
 * lists whose ends no longer match.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/com/dispatch.h"

// The control operations the program calls, each with its dispatch id, its parameters in
// declared order and its result. Every DISPID of the binding stands here and nowhere else.
namespace kel::brick::spirit {

enum class Param : std::uint8_t { int16, outputList };
enum class Result : std::uint8_t { boolean, int16 };

struct Operation {
  std::string_view name;
  com::DispId dispid;
  // Only the first `arity` entries count. The rest keep the zero value, which reads as int16, so
  // loops must stop at arity. Five is the longest list, needed by OpenIfBlock and OpenWhileBlock.
  std::array<Param, 5> params;
  std::size_t arity;
  Result result;
};

// clang-format off
enum class Op : std::uint8_t {
  // The order is that of the rows in kOperations: ReadValue is 0 and CloseLink is 25.
  ReadValue, CloseTaskBlock, RunTask, SwitchOn, SwitchOff, SetDirectionA, SetDirectionB,
  OpenLink, SetVariable, AddToVariable, ProbeLinkA, OpenTaskBlock, SetupSensor,
  SetupSensorMode, SelectProgram, OpenElseBranch, CloseIfBlock, CloseRepeatBlock,
  CloseWhileBlock, OpenIfBlock, OpenWhileBlock, Delay, OpenRepeatBlock, ProbeLinkB,
  ProbeLinkC, CloseLink,
};
// clang-format on

namespace detail {
constexpr Operation op(std::string_view name, com::DispId id, Result result) {
  return {name, id, {}, 0, result};
}
// One kind serves all parameters of a row. An arity above 5 would index past params, which the
// compiler rejects because the table is a constant expression.
constexpr Operation op(std::string_view name, com::DispId id, std::size_t arity, Result result,
                       Param kind = Param::int16) {
  Operation o{name, id, {}, arity, result};
  for (std::size_t i = 0; i < arity; ++i) o.params[i] = kind;
  return o;
}
}  // namespace detail

// A row too many does not compile; a row too few leaves the last element without a name, and the
// CloseLink assertion fails.
inline constexpr std::array<Operation, 26> kOperations = [] {
  using detail::op;
  constexpr auto B = Result::boolean;
  constexpr auto I = Result::int16;
  constexpr auto list = Param::outputList;
  return std::array<Operation, 26>{{
      op("ReadValue", 4, 2, I),
      op("CloseTaskBlock", 6, I),
      op("RunTask", 14, 1, B),
      op("SwitchOn", 17, 1, B, list),
      op("SwitchOff", 18, 1, B, list),
      op("SetDirectionA", 19, 1, B, list),
      op("SetDirectionB", 20, 1, B, list),
      op("OpenLink", 22, B),
      op("SetVariable", 25, 3, B),
      op("AddToVariable", 27, 3, B),
      op("ProbeLinkA", 37, B),
      op("OpenTaskBlock", 39, 1, B),
      op("SetupSensor", 42, 2, B),
      op("SetupSensorMode", 43, 3, B),
      op("SelectProgram", 48, 1, B),
      op("OpenElseBranch", 51, B),
      op("CloseIfBlock", 52, B),
      op("CloseRepeatBlock", 53, B),
      op("CloseWhileBlock", 54, B),
      op("OpenIfBlock", 55, 5, B),
      op("OpenWhileBlock", 56, 5, B),
      op("Delay", 59, 2, B),
      op("OpenRepeatBlock", 60, 2, B),
      op("ProbeLinkB", 77, B),
      op("ProbeLinkC", 79, B),
      op("CloseLink", 85, B),
  }};
}();

constexpr const Operation& operation(Op op) {
  return kOperations[static_cast<std::size_t>(op)];
}

namespace detail {
constexpr bool dispidsUnique() {
  for (std::size_t i = 0; i < kOperations.size(); ++i)
    for (std::size_t j = i + 1; j < kOperations.size(); ++j)
      if (kOperations[i].dispid == kOperations[j].dispid) return false;
  return true;
}
}  // namespace detail
static_assert(detail::dispidsUnique(), "two operations share a DISPID");
// With the check of the first row, this catches a row added or dropped on one side only. The order
// of the rows between is kept by hand.
static_assert(operation(Op::CloseLink).name == "CloseLink", "Op and kOperations out of step");
static_assert(operation(Op::ReadValue).name == "ReadValue", "Op and kOperations out of step");

// The C++ type of an operation's result.
template <Op op>
using ResultOf = std::conditional_t<operation(op).result == Result::boolean, bool, std::int16_t>;

// The enumeration properties, read and written as 32-bit values.
enum class Property : com::DispId { ComPortNo = 1, LinkType = 2, PBrick = 3 };

}  // namespace kel::brick::spirit
