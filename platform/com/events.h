#pragma once

#include <cstdint>
#include <span>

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

// A sink that takes arguments by reference, as an event may pass them: what the sink leaves in
// `args` goes back to the control. A control that passes arguments by reference asks its sink
// for this interface first, and for Dispatch when the sink has none of it.
class ByReferenceSink : public Unknown {
 public:
  static constexpr Iid iid = Guid::literal("{4EA88B7E-4DC1-4B22-B8F7-8ED540415345}");

  virtual HResult invokeByReference(DispId member, std::span<Variant> args, ExcepInfo* excep) = 0;

 protected:
  ~ByReferenceSink() = default;
};

}  // namespace kel::com
