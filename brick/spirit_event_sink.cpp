/*
 * Turns event calls from the control, which arrive as a DISPID and a list of variants, into typed
 * calls of the owner's slots. Both entry points meet in invokeByReference, which checks id and
 * argument count before deliver converts the values and calls the slot. Exceptions raised on the
 * way become result codes there. Once the owner is detached, a well-formed event still succeeds
 * but reaches no slot.
 */
#include "brick/spirit_event_sink.h"

#include <exception>
#include <string>
#include <vector>

#include "brick/spirit.h"
#include "brick/spirit_identity.h"
#include "platform/com/errors.h"

namespace kel::brick {

namespace {

using com::Variant;

// Parameter counts of events 1 to 9.
constexpr std::size_t kArity[] = {2, 2, 1, 2, 1, 2, 1, 2, 3};

}  // namespace

// The cast comes before the conversion to void*, which would lose which base the pointer means.
void* SpiritEventSink::findInterface(const com::Iid& id) {
  return id == kDSpiritEventsIid ? static_cast<com::Dispatch*>(this) : nullptr;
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
  if (member < 1 || member > 9) return com::hr::memberNotFound;
  // The range check above keeps the index inside the table, and this one keeps deliver's indexing
  // inside args: event 9 reads kArity[8] and needs exactly three values.
  if (args.size() != kArity[member - 1]) return com::hr::badParamCount;
  try {
    deliver(member, args);
    return com::hr::ok;
  } catch (const com::SystemError& e) {
    // A specific system code goes back as it is, without text; only the general exception code
    // comes with a description.
    if (e.code() != com::hr::exception) return e.code();
    if (excep) excep->description = e.what();
    return com::hr::exception;
  } catch (const std::exception& e) {
    // A slot's failure cannot cross back into the control as a C++ exception.
    if (excep) excep->description = e.what();
    return com::hr::exception;
  }
}

void SpiritEventSink::deliver(com::DispId member, std::span<Variant> a) {
  if (!owner_) return;
  TSpirit& sender = *owner_;
  TSpiritEvents& slots = sender.Events;
  // The values go on as lvalues, so that the error text binds to the slot's std::string& and can
  // be changed there. Arguments are converted before the test for an empty slot, so a failing
  // conversion fails the event even when nothing is bound.
  auto fire = [&](auto& slot, auto&&... values) {
    if (slot) slot(sender, values...);
  };
  switch (member) {
    case 1:
      fire(slots.OnInputChange, a[0].toI2(), a[1].toI2());
      break;
    case 2:
      fire(slots.OnVariableChange, a[0].toI2(), a[1].toI2());
      break;
    case 3:
      fire(slots.OnRetransmitInfo, a[0].toI2());
      break;
    case 4:
      fire(slots.OnDownloadDone, a[0].toI2(), a[1].toI2());
      break;
    case 5:
      fire(slots.OnDownloadTime, a[0].toI4());
      break;
    case 6: {
      std::string description = a[1].toBstr().toUtf8();
      fire(slots.OnAsyncronBrickError, a[0].toI2(), description);
      // Written back whether or not a slot is bound, but not if the slot throws. Coming from
      // invoke, this changes only the local copy.
      a[1] = Variant::bstr(description);
      break;
    }
    case 7:
      fire(slots.OnDownloadSize, a[0].toI4());
      break;
    case 8:
      fire(slots.OnDownloadTimeAndSize, a[0].toI4(), a[1].toI4());
      break;
    case 9:
      fire(slots.OndownloadStatus, a[0].toI4(), a[1].toI4(), a[2].toI2());
      break;
    default:
      break;
  }
}

}  // namespace kel::brick
