#include "brick/spirit.h"

#include "brick/spirit_event_sink.h"
#include "brick/spirit_identity.h"
#include "platform/com/errors.h"
#include "platform/com/events.h"

TSpirit::TSpirit(std::string name, const kel::com::ClassRegistry& registry,
                 const ControlData& state)
    : kel::ui::ControlHost(std::move(name), registry, kSpiritClsid, state.bytes()) {
  connectEvents();
}

TSpirit::~TSpirit() {
  disconnectEvents();
}

kel::com::ComPtr<kel::com::Dispatch> TSpirit::acquireDispatch() {
  if (!dispatch_) {
    kel::com::ComPtr<kel::com::Dispatch> found;
    const kel::com::HResult code = control().queryInterface(kDSpiritIid, found.putVoid());
    // Nothing is cached on failure, so the next operation asks again.
    if (kel::com::failed(code)) kel::com::throwFailure(code);
    // A success without an interface is no interface either.
    if (!found) throw kel::com::InterfaceNotSupported();
    dispatch_ = std::move(found);
  }
  return dispatch_.share();
}

kel::com::Variant TSpirit::invokeMethod(kel::com::DispId member,
                                        std::span<const kel::com::Variant> args) {
  const kel::com::ComPtr<kel::com::Dispatch> held = acquireDispatch();
  kel::com::Variant result;
  kel::com::ExcepInfo excep;
  const kel::com::HResult code =
      held->invoke(member, kel::com::InvokeKind::method, args, &result, &excep);
  kel::com::check(code, &excep);
  return result;
}

std::int32_t TSpirit::getProperty(spirit::Property property) {
  const kel::com::ComPtr<kel::com::Dispatch> held = acquireDispatch();
  kel::com::Variant result;
  kel::com::ExcepInfo excep;
  kel::com::check(held->invoke(static_cast<kel::com::DispId>(property),
                               kel::com::InvokeKind::propertyGet, {}, &result, &excep),
                  &excep);
  return result.toI4();
}

void TSpirit::putProperty(spirit::Property property, std::int32_t value) {
  const kel::com::ComPtr<kel::com::Dispatch> held = acquireDispatch();
  const kel::com::Variant arg = kel::com::Variant::i4(value);
  kel::com::ExcepInfo excep;
  kel::com::check(held->invoke(static_cast<kel::com::DispId>(property),
                               kel::com::InvokeKind::propertyPut, {&arg, 1}, nullptr, &excep),
                  &excep);
}

void TSpirit::connectEvents() {
  kel::com::ComPtr<kel::com::EventSource> source;
  if (kel::com::failed(kel::com::ComPtr<kel::com::Unknown>::retain(&control()).query(source))) {
    return;  // a control without events is legal; the slots then never fire
  }
  sink_ = kel::com::makeObject<SpiritEventSink>(*this);
  if (kel::com::failed(source->advise(kDSpiritEventsIid, sink_.get(), &sinkCookie_))) {
    sink_->detach();
    sink_.reset();
  }
}

void TSpirit::disconnectEvents() noexcept {
  if (!sink_) return;
  kel::com::ComPtr<kel::com::EventSource> source;
  if (kel::com::succeeded(kel::com::ComPtr<kel::com::Unknown>::retain(&control()).query(source))) {
    (void)source->unadvise(sinkCookie_);
  }
  // The control may still hold the sink; it must not reach a binding that is gone.
  sink_->detach();
  sink_.reset();
}
