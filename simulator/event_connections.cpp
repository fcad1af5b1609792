/*
 * Keeps event sinks under numeric cookies and passes a fired event to those connected at that
 * moment.
 */
#include "simulator/event_connections.h"

#include <algorithm>
#include <utility>

namespace kel::sim {

std::uint32_t EventConnections::add(com::ComPtr<com::Dispatch> sink) {
  // Removing a sink does not hand its cookie to the next one, as the counter only moves on.
  const std::uint32_t cookie = nextCookie_++;
  sinks_.push_back({cookie, std::move(sink)});
  return cookie;
}

bool EventConnections::remove(std::uint32_t cookie) {
  const auto found = std::ranges::find(sinks_, cookie, &Connection::cookie);
  if (found == sinks_.end()) return false;
  sinks_.erase(found);
  return true;
}

void EventConnections::fire(com::DispId event, std::span<const com::Variant> args) {
  // A receiver may add or remove connections while it is called, which would upset a loop over
  // sinks_ itself.
  std::vector<com::ComPtr<com::Dispatch>> receivers;
  receivers.reserve(sinks_.size());
  for (const Connection& connection : sinks_) receivers.push_back(connection.sink.share());
  for (const auto& sink : receivers) {
    (void)sink->invoke(event, com::InvokeKind::method, args, nullptr, nullptr);
  }
}

}  // namespace kel::sim
