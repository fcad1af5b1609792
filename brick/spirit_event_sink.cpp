#include "brick/spirit_event_sink.h"

#include <exception>
#include <string>
#include <vector>

#include "brick/spirit.h"
#include "brick_interface/events.h"
#include "brick_interface/identity.h"
#include "platform/com/errors.h"

namespace kel::brick {

namespace {

using brick_interface::Event;
using com::Variant;

}  // namespace

void* SpiritEventSink::findInterface(const com::Iid& id) {
  return id == brick_interface::kDSpiritEventsIid ? static_cast<com::Dispatch*>(this) : nullptr;
}

com::HResult SpiritEventSink::invoke(com::DispId member, com::InvokeKind kind,
                                     std::span<const Variant> args, Variant* result,
                                     com::ExcepInfo* excep) {
  if (result) *result = Variant();
  if (kind != com::InvokeKind::method) return com::hr::memberNotFound;
  // By value: what a slot changes stays here.
  std::vector<Variant> copy(args.begin(), args.end());
  return invokeByReference(member, copy, excep);
}

com::HResult SpiritEventSink::invokeByReference(com::DispId member, std::span<Variant> args,
                                                com::ExcepInfo* excep) {
  const brick_interface::EventInfo* event = brick_interface::findEvent(member);
  if (!event) return com::hr::memberNotFound;
  if (args.size() != event->arity) return com::hr::badParamCount;
  try {
    deliver(event->member, args);
    return com::hr::ok;
  } catch (const com::SystemError& e) {
    if (e.code() != com::hr::exception) return e.code();
    if (excep) excep->description = e.what();
    return com::hr::exception;
  } catch (const std::exception& e) {
    // A slot's failure cannot cross back into the control as a C++ exception.
    if (excep) excep->description = e.what();
    return com::hr::exception;
  }
}

void SpiritEventSink::deliver(Event event, std::span<Variant> a) {
  if (!owner_) return;
  TSpirit& sender = *owner_;
  TSpiritEvents& slots = sender.Events;
  auto fire = [&](auto& slot, auto&&... values) {
    if (slot) slot(sender, values...);
  };
  switch (event) {
    case Event::OnInputChange:
      fire(slots.OnInputChange, a[0].toI2(), a[1].toI2());
      break;
    case Event::OnVariableChange:
      fire(slots.OnVariableChange, a[0].toI2(), a[1].toI2());
      break;
    case Event::OnRetransmitInfo:
      fire(slots.OnRetransmitInfo, a[0].toI2());
      break;
    case Event::OnDownloadDone:
      fire(slots.OnDownloadDone, a[0].toI2(), a[1].toI2());
      break;
    case Event::OnDownloadTime:
      fire(slots.OnDownloadTime, a[0].toI4());
      break;
    case Event::OnAsyncronBrickError: {
      std::string description = a[1].toBstr().toUtf8();
      fire(slots.OnAsyncronBrickError, a[0].toI2(), description);
      a[1] = Variant::bstr(description);
      break;
    }
    case Event::OnDownloadSize:
      fire(slots.OnDownloadSize, a[0].toI4());
      break;
    case Event::OnDownloadTimeAndSize:
      fire(slots.OnDownloadTimeAndSize, a[0].toI4(), a[1].toI4());
      break;
    case Event::OndownloadStatus:
      fire(slots.OndownloadStatus, a[0].toI4(), a[1].toI4(), a[2].toI2());
      break;
  }
}

}  // namespace kel::brick
