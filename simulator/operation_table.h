#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/operations.h"
#include "platform/com/dispatch.h"
#include "simulator/event_table.h"
#include "simulator/member_table.h"
#include "simulator/property_table.h"

namespace kel::sim {

enum class ResultType : std::uint8_t { boolean, i2 };

// The arguments of one call, already coerced: VT_I2 numbers, or the one VT_BSTR output list.
struct OperationArguments {
  std::array<std::int16_t, 5> n{};
  std::u16string_view list;
};

// One method of the control's dispatch interface: its arguments are all VT_I2, except that the
// output-list operations take one VT_BSTR as their only argument. `perform` carries it out on the
// brick; its answer goes back to the caller as `result` says.
struct OperationInfo {
  com::DispId id;
  std::string_view name;
  std::uint8_t arity;
  bool takesOutputList;
  ResultType result;
  std::int16_t (*perform)(Operations&, const OperationArguments&);
};

namespace detail {

template <typename Method>
struct MethodShape;
template <typename R, typename... P>
struct MethodShape<R (Operations::*)(P...)> {
  static_assert(std::is_same_v<R, bool> || std::is_same_v<R, std::int16_t>);
  static constexpr std::size_t arity = sizeof...(P);
  static constexpr bool takesOutputList = (std::is_same_v<P, std::u16string_view> || ...);
  static constexpr ResultType result =
      std::is_same_v<R, bool> ? ResultType::boolean : ResultType::i2;
};
template <typename R, typename... P>
struct MethodShape<R (Operations::*)(P...) const> : MethodShape<R (Operations::*)(P...)> {};

template <auto method, std::size_t... i>
std::int16_t performWithNumbers(Operations& operations, const OperationArguments& args,
                                std::index_sequence<i...>) {
  return (operations.*method)(args.n[i]...);
}

template <auto method>
std::int16_t perform(Operations& operations, const OperationArguments& args) {
  using Shape = MethodShape<decltype(method)>;
  if constexpr (Shape::takesOutputList) {
    return (operations.*method)(args.list);
  } else {
    return performWithNumbers<method>(operations, args, std::make_index_sequence<Shape::arity>{});
  }
}

// A row whose arity, argument type and result type are read from the method that performs it,
// so that they cannot disagree with it.
template <auto method>
constexpr OperationInfo row(com::DispId id, std::string_view name) {
  using Shape = MethodShape<decltype(method)>;
  static_assert(Shape::arity <= std::tuple_size_v<decltype(OperationArguments::n)>);
  return {id, name, Shape::arity, Shape::takesOutputList, Shape::result, &perform<method>};
}

}  // namespace detail

// The 26 methods: what performs each, its dispatch id and its name, sorted by dispatch id for the
// binary search. A row is the only place its dispatch id is written.
// clang-format off
inline constexpr std::array<OperationInfo, 26> kOperations{
    detail::row<&Operations::readValue>(          4,  "ReadValue"),
    detail::row<&Operations::closeTaskBlock>(     6,  "CloseTaskBlock"),
    detail::row<&Operations::runTask>(            14, "RunTask"),
    detail::row<&Operations::switchOn>(           17, "SwitchOn"),
    detail::row<&Operations::switchOff>(          18, "SwitchOff"),
    detail::row<&Operations::setDirectionA>(      19, "SetDirectionA"),
    detail::row<&Operations::setDirectionB>(      20, "SetDirectionB"),
    detail::row<&Operations::openLink>(           22, "OpenLink"),
    detail::row<&Operations::setVariable>(        25, "SetVariable"),
    detail::row<&Operations::addToVariable>(      27, "AddToVariable"),
    detail::row<&Operations::probeLink>(          37, "ProbeLinkA"),
    detail::row<&Operations::openTaskBlock>(      39, "OpenTaskBlock"),
    detail::row<&Operations::setupSensor>(        42, "SetupSensor"),
    detail::row<&Operations::setupSensorMode>(    43, "SetupSensorMode"),
    detail::row<&Operations::selectProgram>(      48, "SelectProgram"),
    detail::row<&Operations::openElseBranch>(     51, "OpenElseBranch"),
    detail::row<&Operations::closeIfBlock>(       52, "CloseIfBlock"),
    detail::row<&Operations::closeRepeatBlock>(   53, "CloseRepeatBlock"),
    detail::row<&Operations::closeWhileBlock>(    54, "CloseWhileBlock"),
    detail::row<&Operations::openIfBlock>(        55, "OpenIfBlock"),
    detail::row<&Operations::openWhileBlock>(     56, "OpenWhileBlock"),
    detail::row<&Operations::delay>(              59, "Delay"),
    detail::row<&Operations::openRepeatBlock>(    60, "OpenRepeatBlock"),
    detail::row<&Operations::probeLink>(          77, "ProbeLinkB"),
    detail::row<&Operations::probeLink>(          79, "ProbeLinkC"),
    detail::row<&Operations::closeLink>(          85, "CloseLink"),
};
// clang-format on

// The dispatch id of the method called `name`; a name not in the table does not compile.
consteval com::DispId operationId(std::string_view name) {
  return memberId(kOperations, name);
}

// The methods of the control's dispatch interface by their dispatch ids, named for the code that
// calls one by name (the properties' are in property_table.h).
namespace dispid {
inline constexpr com::DispId readValue = operationId("ReadValue");
inline constexpr com::DispId closeTaskBlock = operationId("CloseTaskBlock");
inline constexpr com::DispId runTask = operationId("RunTask");
inline constexpr com::DispId switchOn = operationId("SwitchOn");
inline constexpr com::DispId switchOff = operationId("SwitchOff");
inline constexpr com::DispId setDirectionA = operationId("SetDirectionA");
inline constexpr com::DispId setDirectionB = operationId("SetDirectionB");
inline constexpr com::DispId openLink = operationId("OpenLink");
inline constexpr com::DispId setVariable = operationId("SetVariable");
inline constexpr com::DispId addToVariable = operationId("AddToVariable");
inline constexpr com::DispId probeLinkA = operationId("ProbeLinkA");
inline constexpr com::DispId openTaskBlock = operationId("OpenTaskBlock");
inline constexpr com::DispId setupSensor = operationId("SetupSensor");
inline constexpr com::DispId setupSensorMode = operationId("SetupSensorMode");
inline constexpr com::DispId selectProgram = operationId("SelectProgram");
inline constexpr com::DispId openElseBranch = operationId("OpenElseBranch");
inline constexpr com::DispId closeIfBlock = operationId("CloseIfBlock");
inline constexpr com::DispId closeRepeatBlock = operationId("CloseRepeatBlock");
inline constexpr com::DispId closeWhileBlock = operationId("CloseWhileBlock");
inline constexpr com::DispId openIfBlock = operationId("OpenIfBlock");
inline constexpr com::DispId openWhileBlock = operationId("OpenWhileBlock");
inline constexpr com::DispId delay = operationId("Delay");
inline constexpr com::DispId openRepeatBlock = operationId("OpenRepeatBlock");
inline constexpr com::DispId probeLinkB = operationId("ProbeLinkB");
inline constexpr com::DispId probeLinkC = operationId("ProbeLinkC");
inline constexpr com::DispId closeLink = operationId("CloseLink");
}  // namespace dispid

std::span<const OperationInfo> operationTable();
// The method with this dispatch id, or null.
const OperationInfo* findOperation(com::DispId id);

}  // namespace kel::sim
