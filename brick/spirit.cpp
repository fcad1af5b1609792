#include "brick/spirit.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>

#include "brick/spirit_event_sink.h"
#include "brick_interface/identity.h"
#include "platform/com/errors.h"
#include "platform/com/events.h"

namespace kel::brick {

using brick_interface::kDSpiritEventsIid;
using brick_interface::kDSpiritIid;
using brick_interface::kSpiritClsid;

// A registration of the control that names a file the system cannot load is the brick control
// that is missing, whatever the registry calls it.
TSpirit::TSpirit(std::string name, const com::ClassRegistry& registry,
                 const brick_interface::ControlData& state) try
    : ui
  ::ControlHost(std::move(name), registry, kSpiritClsid, state.bytes()) {
    connectEvents();
  }
catch (const com::ServerNotLoaded& error) {
  throw com::SystemError(error.code(),
                         Message("The brick control %1$s could not be loaded from \"%2$s\": %3$s",
                                 error.clsid().toString(), error.file(), error.reason()));
}

TSpirit::~TSpirit() {
  disconnectEvents();
}

com::ComPtr<com::Dispatch> TSpirit::acquireDispatch() {
  if (!dispatch_) {
    com::ComPtr<com::Dispatch> found;
    const com::HResult code = control().queryInterface(kDSpiritIid, found.putVoid());
    // Nothing is cached on failure, so the next operation asks again. Whatever code the query
    // failed with, the interface is not there.
    if (com::failed(code)) throw com::InterfaceNotSupported();
    // A success without an interface is no interface either.
    if (!found) throw com::InterfaceNotSupported();
    dispatch_ = std::move(found);
  }
  return dispatch_.share();
}

com::Variant TSpirit::invokeMethod(com::DispId member, std::span<const com::Variant> args) {
  const com::ComPtr<com::Dispatch> held = acquireDispatch();
  com::Variant result;
  com::ExcepInfo excep;
  const com::HResult code = held->invoke(member, com::InvokeKind::method, args, &result, &excep);
  com::check(code, &excep);
  return result;
}

std::int16_t TSpirit::perform(Op op, std::span<const brick_interface::Argument> args) {
  const brick_interface::Operation& info = brick_interface::operation(op);
  const std::span<const brick_interface::Param> kinds = info.parameters();
  if (args.size() != kinds.size()) {
    throw std::invalid_argument(std::string(info.name) + " takes " + std::to_string(kinds.size()) +
                                " arguments, not " + std::to_string(args.size()) + ".");
  }
  std::array<com::Variant, std::tuple_size_v<decltype(info.params)>> list;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool number = kinds[i] == brick_interface::Param::int16;
    if (number != std::holds_alternative<std::int16_t>(args[i])) {
      throw std::invalid_argument(std::string(info.name) + "'s argument " + std::to_string(i + 1) +
                                  (number ? " is a number." : " is an output list."));
    }
    list[i] = std::visit([](const auto& value) { return argument(value); }, args[i]);
  }
  const com::Variant result = invokeMethod(info.dispid, std::span(list).first(args.size()));
  return info.result == brick_interface::Result::boolean ? std::int16_t{result.toBool()}
                                                         : result.toI2();
}

std::int32_t TSpirit::getProperty(Property property) {
  const com::ComPtr<com::Dispatch> held = acquireDispatch();
  com::Variant result;
  com::ExcepInfo excep;
  com::check(held->invoke(brick_interface::dispid(property), com::InvokeKind::propertyGet, {},
                          &result, &excep),
             &excep);
  return result.toI4();
}

void TSpirit::putProperty(Property property, std::int32_t value) {
  const com::ComPtr<com::Dispatch> held = acquireDispatch();
  const com::Variant arg = com::Variant::i4(value);
  com::ExcepInfo excep;
  com::check(held->invoke(brick_interface::dispid(property), com::InvokeKind::propertyPut,
                          {&arg, 1}, nullptr, &excep),
             &excep);
}

void TSpirit::connectEvents() {
  com::ComPtr<com::EventSource> source;
  if (com::failed(com::ComPtr<com::Unknown>::retain(&control()).query(source))) {
    return;  // a control without events is legal; the slots then never fire
  }
  sink_ = com::makeObject<SpiritEventSink>(*this);
  if (com::failed(source->advise(kDSpiritEventsIid, sink_.get(), &sinkCookie_))) {
    sink_->detach();
    sink_.reset();
  }
}

void TSpirit::disconnectEvents() noexcept {
  if (!sink_) return;
  com::ComPtr<com::EventSource> source;
  if (com::succeeded(com::ComPtr<com::Unknown>::retain(&control()).query(source))) {
    (void)source->unadvise(sinkCookie_);
  }
  // The control may still hold the sink; it must not reach a binding that is gone.
  sink_->detach();
  sink_.reset();
}

}  // namespace kel::brick
