#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/com/dispatch.h"
#include "simulator/member_table.h"

namespace kel::sim {

// What one argument of an event is: a number, or a string the sink may change.
enum class EventParam : std::uint8_t { i2, i4, stringByReference };

// One method of the control's event interface.
struct EventInfo {
  com::DispId id;
  std::string_view name;
  std::uint8_t arity;
  std::array<EventParam, 3> params;  // the first `arity` of them
};

// The nine events, by dispatch id 1 to 9. A row is the only place its dispatch id is written.
// clang-format off
inline constexpr std::array<EventInfo, 9> kEvents{{
    {1, "OnInputChange",         2, {EventParam::i2, EventParam::i2}},
    {2, "OnVariableChange",      2, {EventParam::i2, EventParam::i2}},
    {3, "OnRetransmitInfo",      1, {EventParam::i2}},
    {4, "OnDownloadDone",        2, {EventParam::i2, EventParam::i2}},
    {5, "OnDownloadTime",        1, {EventParam::i4}},
    {6, "OnAsyncronBrickError",  2, {EventParam::i2, EventParam::stringByReference}},
    {7, "OnDownloadSize",        1, {EventParam::i4}},
    {8, "OnDownloadTimeAndSize", 2, {EventParam::i4, EventParam::i4}},
    {9, "OndownloadStatus",      3, {EventParam::i4, EventParam::i4, EventParam::i2}},
}};
// clang-format on

// The events the control fires, named for the code that fires them.
namespace eventid {
// (Number, Value) of an input or a variable.
inline constexpr com::DispId inputChange = memberId(kEvents, "OnInputChange");
inline constexpr com::DispId variableChange = memberId(kEvents, "OnVariableChange");
// (ErrorCode, DownloadNo)
inline constexpr com::DispId downloadDone = memberId(kEvents, "OnDownloadDone");
// What went wrong while the brick was clicked or woken outside any call: (Code, Description).
inline constexpr com::DispId asyncronBrickError = memberId(kEvents, "OnAsyncronBrickError");
}  // namespace eventid

}  // namespace kel::sim
