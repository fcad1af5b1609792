#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "brick_interface/member_table.h"
#include "platform/com/dispatch.h"

// The nine methods of the brick control's outgoing event interface: each one's dispatch id and
// its parameters after the sender. A row is the only place its dispatch id and kinds are written.
namespace kel::brick_interface {

// What one parameter of an event is: a 16-bit or a 32-bit signed number (VT_I2, VT_I4), or a
// string the sink may change (a BSTR by reference).
enum class EventParam : std::uint8_t { int16, int32, stringByReference };

// clang-format off
enum class Event : std::uint8_t {
  OnInputChange, OnVariableChange, OnRetransmitInfo, OnDownloadDone, OnDownloadTime,
  OnAsyncronBrickError, OnDownloadSize, OnDownloadTimeAndSize, OndownloadStatus,
};
// clang-format on

struct EventInfo {
  Event member;
  std::string_view name;
  com::DispId dispid;
  std::array<EventParam, 3> params;  // the first `arity` of them
  std::size_t arity;

  constexpr std::span<const EventParam> parameters() const {
    return std::span(params).first(arity);
  }
};

// clang-format off
inline constexpr std::array<EventInfo, 9> kEvents = [] {
  constexpr auto i2 = EventParam::int16;
  constexpr auto i4 = EventParam::int32;
  constexpr auto text = EventParam::stringByReference;
  return std::array<EventInfo, 9>{{
      {Event::OnInputChange,         "OnInputChange",         1, {i2, i2},     2},
      {Event::OnVariableChange,      "OnVariableChange",      2, {i2, i2},     2},
      {Event::OnRetransmitInfo,      "OnRetransmitInfo",      3, {i2},         1},
      {Event::OnDownloadDone,        "OnDownloadDone",        4, {i2, i2},     2},
      {Event::OnDownloadTime,        "OnDownloadTime",        5, {i4},         1},
      {Event::OnAsyncronBrickError,  "OnAsyncronBrickError",  6, {i2, text},   2},
      {Event::OnDownloadSize,        "OnDownloadSize",        7, {i4},         1},
      {Event::OnDownloadTimeAndSize, "OnDownloadTimeAndSize", 8, {i4, i4},     2},
      {Event::OndownloadStatus,      "OndownloadStatus",      9, {i4, i4, i2}, 3},
  }};
}();
// clang-format on

static_assert(inPlace<EventInfo>(kEvents), "an event's row is not at its Event's place");
static_assert(ascendingIds<EventInfo>(kEvents), "the events' dispatch ids are not ascending");

constexpr const EventInfo& event(Event e) {
  return kEvents[static_cast<std::size_t>(e)];
}
constexpr com::DispId dispid(Event e) {
  return event(e).dispid;
}
// The event with this dispatch id, or null.
constexpr const EventInfo* findEvent(com::DispId id) {
  return findMember<EventInfo>(kEvents, id);
}

}  // namespace kel::brick_interface
