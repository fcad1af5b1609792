#pragma once

#include <cstdint>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace kel::com {

// A control's outgoing events: a client hands over a sink (a Dispatch answering the event
// interface's id) and the control calls it by the events' dispatch ids, as methods.
// The stand-in for connection points.
class EventSource : public Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{6B1C0E53-3D0A-4C8E-9F41-7A5C2E0B9D11}");

  // hr::noInterface when `eventIid` is not an event interface of this control. The control
  // keeps a reference to the sink until unadvise.
  virtual HResult advise(const Iid& eventIid, Dispatch* sink, std::uint32_t* cookie) = 0;
  virtual HResult unadvise(std::uint32_t cookie) = 0;

 protected:
  ~EventSource() = default;
};

}  // namespace kel::com
