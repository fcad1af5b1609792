#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "brick_interface/operations.h"
#include "engine/operations.h"

namespace kel::sim {

// The arguments of one call, already coerced: VT_I2 numbers, or the one VT_BSTR output list.
struct OperationArguments {
  std::array<std::int16_t, 5> n{};
  std::u16string_view list;
};

// Carries out one of the control's operations on the brick; the answer goes back to the caller
// as the operation's row says (a boolean as 0 or 1).
using Perform = std::int16_t (*)(Operations&, const OperationArguments&);

namespace detail {

template <typename Method>
struct MethodShape;
template <typename R, typename... P>
struct MethodShape<R (Operations::*)(P...)> {
  // Whether the method takes the row's parameters, at most one of them an output list, and
  // answers the row's result.
  static constexpr bool fits(const brick_interface::Operation& row) {
    using brick_interface::Param;
    constexpr bool answersBoolean = std::is_same_v<R, bool>;
    if (!answersBoolean && !std::is_same_v<R, std::int16_t>) return false;
    if (answersBoolean != (row.result == brick_interface::Result::boolean)) return false;
    if (sizeof...(P) != row.arity || (0 + ... + int{isList<P>}) > 1) return false;
    std::size_t i = 0;
    return ((isList<P> == (row.params[i++] == Param::outputList)) && ...);
  }

  template <auto method>
  static std::int16_t perform(Operations& operations, const OperationArguments& args) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (operations.*method)(pick<P>(args, i)...);
    }
    (std::index_sequence_for<P...>{});
  }

 private:
  template <typename Q>
  static constexpr bool isList = std::is_same_v<Q, std::u16string_view>;

  template <typename Q>
  static Q pick(const OperationArguments& args, std::size_t i) {
    if constexpr (isList<Q>) {
      return args.list;
    } else {
      return args.n[i];
    }
  }
};
template <typename R, typename... P>
struct MethodShape<R (Operations::*)(P...) const> : MethodShape<R (Operations::*)(P...)> {};

struct Row {
  brick_interface::Op op;
  Perform perform;
};

// The method that performs `op`: its parameters and result are checked against the operation's
// row, so that the two cannot disagree.
template <brick_interface::Op op, auto method>
constexpr Row row() {
  using Shape = MethodShape<decltype(method)>;
  static_assert(Shape::fits(brick_interface::operation(op)),
                "the method's parameters or result differ from the operation's row");
  return {op, &Shape::template perform<method>};
}

// The performers at the places of their operations; every operation has one.
template <std::size_t n>
consteval std::array<Perform, n> byOperation(const std::array<Row, n>& rows) {
  // Which places are taken is kept beside the pointers: a sanitizing build cannot compare a
  // function's address with null while it compiles.
  std::array<Perform, n> placed{};
  std::array<bool, n> taken{};
  for (const Row& r : rows) {
    const auto at = static_cast<std::size_t>(r.op);
    if (taken[at]) throw "two methods perform one operation";
    taken[at] = true;
    placed[at] = r.perform;
  }
  for (const bool t : taken) {
    if (!t) throw "an operation has no method";
  }
  return placed;
}

}  // namespace detail

// What carries out each of the control's 26 operations; three probes are one method.
// clang-format off
inline constexpr std::array<Perform, brick_interface::kOperations.size()> kPerformers =
    [] {
      using brick_interface::Op;
      using detail::row;
      return detail::byOperation<brick_interface::kOperations.size()>({{
          row<Op::ReadValue,        &Operations::readValue>(),
          row<Op::CloseTaskBlock,   &Operations::closeTaskBlock>(),
          row<Op::RunTask,          &Operations::runTask>(),
          row<Op::SwitchOn,         &Operations::switchOn>(),
          row<Op::SwitchOff,        &Operations::switchOff>(),
          row<Op::SetDirectionA,    &Operations::setDirectionA>(),
          row<Op::SetDirectionB,    &Operations::setDirectionB>(),
          row<Op::OpenLink,         &Operations::openLink>(),
          row<Op::SetVariable,      &Operations::setVariable>(),
          row<Op::AddToVariable,    &Operations::addToVariable>(),
          row<Op::ProbeLinkA,       &Operations::probeLink>(),
          row<Op::OpenTaskBlock,    &Operations::openTaskBlock>(),
          row<Op::SetupSensor,      &Operations::setupSensor>(),
          row<Op::SetupSensorMode,  &Operations::setupSensorMode>(),
          row<Op::SelectProgram,    &Operations::selectProgram>(),
          row<Op::OpenElseBranch,   &Operations::openElseBranch>(),
          row<Op::CloseIfBlock,     &Operations::closeIfBlock>(),
          row<Op::CloseRepeatBlock, &Operations::closeRepeatBlock>(),
          row<Op::CloseWhileBlock,  &Operations::closeWhileBlock>(),
          row<Op::OpenIfBlock,      &Operations::openIfBlock>(),
          row<Op::OpenWhileBlock,   &Operations::openWhileBlock>(),
          row<Op::Delay,            &Operations::delay>(),
          row<Op::OpenRepeatBlock,  &Operations::openRepeatBlock>(),
          row<Op::ProbeLinkB,       &Operations::probeLink>(),
          row<Op::ProbeLinkC,       &Operations::probeLink>(),
          row<Op::CloseLink,        &Operations::closeLink>(),
      }});
    }();
// clang-format on

constexpr Perform performer(brick_interface::Op op) {
  return kPerformers[static_cast<std::size_t>(op)];
}

}  // namespace kel::sim
