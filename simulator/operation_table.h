#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/dispatch.h"

namespace kel::sim {

// The members of the control's dispatch interface, by their dispatch ids.
namespace dispid {
// Enumeration properties (VT_I4, property get and put).
inline constexpr com::DispId comPortNo = 1;
inline constexpr com::DispId linkType = 2;
inline constexpr com::DispId pBrick = 3;
// Methods.
inline constexpr com::DispId readValue = 4;
inline constexpr com::DispId closeTaskBlock = 6;
inline constexpr com::DispId runTask = 14;
inline constexpr com::DispId switchOn = 17;
inline constexpr com::DispId switchOff = 18;
inline constexpr com::DispId setDirectionA = 19;
inline constexpr com::DispId setDirectionB = 20;
inline constexpr com::DispId openLink = 22;
inline constexpr com::DispId setVariable = 25;
inline constexpr com::DispId addToVariable = 27;
inline constexpr com::DispId probeLinkA = 37;
inline constexpr com::DispId openTaskBlock = 39;
inline constexpr com::DispId setupSensor = 42;
inline constexpr com::DispId setupSensorMode = 43;
inline constexpr com::DispId selectProgram = 48;
inline constexpr com::DispId openElseBranch = 51;
inline constexpr com::DispId closeIfBlock = 52;
inline constexpr com::DispId closeRepeatBlock = 53;
inline constexpr com::DispId closeWhileBlock = 54;
inline constexpr com::DispId openIfBlock = 55;
inline constexpr com::DispId openWhileBlock = 56;
inline constexpr com::DispId delay = 59;
inline constexpr com::DispId openRepeatBlock = 60;
inline constexpr com::DispId probeLinkB = 77;
inline constexpr com::DispId probeLinkC = 79;
inline constexpr com::DispId closeLink = 85;
}  // namespace dispid

// The events the control fires on its event interface.
namespace eventid {
inline constexpr com::DispId inputChange = 1;     // (Number, Value) as VT_I2
inline constexpr com::DispId variableChange = 2;  // (Number, Value) as VT_I2
inline constexpr com::DispId downloadDone = 4;    // (ErrorCode, DownloadNo) as VT_I2
}  // namespace eventid

enum class ResultType : std::uint8_t { boolean, i2 };

// One method: its arguments are all VT_I2, except that the output-list operations take one
// VT_BSTR as their only argument.
struct OperationInfo {
  com::DispId id;
  std::string_view name;
  std::uint8_t arity;
  bool takesOutputList;
  ResultType result;
};

std::span<const OperationInfo> operationTable();
// The method with this dispatch id, or null.
const OperationInfo* findOperation(com::DispId id);

}  // namespace kel::sim
