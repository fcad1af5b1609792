#include "simulator/dispatch_adapter.h"

#include <array>
#include <exception>
#include <new>
#include <string>

#include "platform/com/errors.h"
#include "simulator/identity.h"

namespace kel::sim {

namespace {

bool has(com::InvokeKind kind, com::InvokeKind flag) {
  return (static_cast<std::uint16_t>(kind) & static_cast<std::uint16_t>(flag)) != 0;
}

com::HResult exceptionResult(com::ExcepInfo* excep, std::string description) {
  if (excep) {
    *excep = {};
    excep->description = std::move(description);
    excep->source = std::string(kErrorSource);
  }
  return com::hr::exception;
}

com::HResult applyFault(const FaultPlan::Fault& fault, com::Variant* result,
                        com::ExcepInfo* excep) {
  switch (fault.kind) {
    case FaultPlan::Fault::Kind::failure:
      return fault.code;
    case FaultPlan::Fault::Kind::exception:
      return exceptionResult(excep, fault.description);
    case FaultPlan::Fault::Kind::answer:
      if (result) *result = fault.answer;
      return com::hr::ok;
  }
  return com::hr::fail;
}

}  // namespace

com::HResult DispatchAdapter::invoke(com::DispId member, com::InvokeKind kind,
                                     std::span<const com::Variant> args, com::Variant* result,
                                     com::ExcepInfo* excep) noexcept {
  com::HResult code = com::hr::fail;
  try {
    code = dispatch(member, kind, args, result, excep);
  } catch (const com::SystemError& error) {
    code = error.code();  // a coercion failed
  } catch (const kel::Error& error) {
    code = exceptionResult(excep, error.what());
  } catch (const std::bad_alloc&) {
    code = com::hr::outOfMemory;
  } catch (const std::exception& error) {
    code = exceptionResult(excep, error.what());
  }
  if (com::failed(code)) operations_.abandonRecording();
  return code;
}

com::HResult DispatchAdapter::dispatch(com::DispId member, com::InvokeKind kind,
                                       std::span<const com::Variant> args, com::Variant* result,
                                       com::ExcepInfo* excep) {
  const bool isProperty =
      member == dispid::comPortNo || member == dispid::linkType || member == dispid::pBrick;
  const OperationInfo* operation = isProperty ? nullptr : findOperation(member);
  if (!isProperty && (!operation || !has(kind, com::InvokeKind::method))) {
    return com::hr::memberNotFound;
  }
  if (isProperty && !has(kind, com::InvokeKind::propertyGet) &&
      !has(kind, com::InvokeKind::propertyPut)) {
    return com::hr::memberNotFound;
  }
  if (auto fault = faults_.onCall(member)) return applyFault(*fault, result, excep);
  if (isProperty) return property(member, kind, args, result);
  if (args.size() != operation->arity) return com::hr::badParamCount;
  com::Variant value = perform(*operation, args);
  if (result) *result = std::move(value);
  return com::hr::ok;
}

com::HResult DispatchAdapter::property(com::DispId member, com::InvokeKind kind,
                                       std::span<const com::Variant> args, com::Variant* result) {
  if (has(kind, com::InvokeKind::propertyPut)) {
    if (args.size() != 1) return com::hr::badParamCount;
    const std::int32_t value = args[0].toI4();
    checkSetting(member, value);
    settingOf(settings_, member) = value;
    return com::hr::ok;
  }
  if (!args.empty()) return com::hr::badParamCount;
  if (result) *result = com::Variant::i4(settingOf(settings_, member));
  return com::hr::ok;
}

com::Variant DispatchAdapter::perform(const OperationInfo& operation,
                                      std::span<const com::Variant> args) {
  // Every argument is coerced before anything is done, so a mismatch leaves the brick untouched.
  std::array<std::int16_t, 5> n{};
  std::u16string_view list;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (operation.takesOutputList) {
      list = args[i].toBstr().units();
    } else {
      n[i] = args[i].toI2();
    }
  }
  Operations& ops = operations_;
  auto yes = [](bool answer) { return com::Variant::boolean(answer); };
  switch (operation.id) {
    case dispid::readValue:
      return com::Variant::i2(ops.readValue(n[0], n[1]));
    case dispid::closeTaskBlock:
      return com::Variant::i2(ops.closeTaskBlock());
    case dispid::runTask:
      return yes(ops.runTask(n[0]));
    case dispid::switchOn:
      return yes(ops.switchOn(list));
    case dispid::switchOff:
      return yes(ops.switchOff(list));
    case dispid::setDirectionA:
      return yes(ops.setDirectionA(list));
    case dispid::setDirectionB:
      return yes(ops.setDirectionB(list));
    case dispid::openLink:
      return yes(ops.openLink());
    case dispid::setVariable:
      return yes(ops.setVariable(n[0], n[1], n[2]));
    case dispid::addToVariable:
      return yes(ops.addToVariable(n[0], n[1], n[2]));
    case dispid::probeLinkA:
    case dispid::probeLinkB:
    case dispid::probeLinkC:
      return yes(ops.probeLink());
    case dispid::openTaskBlock:
      return yes(ops.openTaskBlock(n[0]));
    case dispid::setupSensor:
      return yes(ops.setupSensor(n[0], n[1]));
    case dispid::setupSensorMode:
      return yes(ops.setupSensorMode(n[0], n[1], n[2]));
    case dispid::selectProgram:
      return yes(ops.selectProgram(n[0]));
    case dispid::openElseBranch:
      return yes(ops.openElseBranch());
    case dispid::closeIfBlock:
      return yes(ops.closeIfBlock());
    case dispid::closeRepeatBlock:
      return yes(ops.closeRepeatBlock());
    case dispid::closeWhileBlock:
      return yes(ops.closeWhileBlock());
    case dispid::openIfBlock:
      return yes(ops.openIfBlock(n[0], n[1], n[2], n[3], n[4]));
    case dispid::openWhileBlock:
      return yes(ops.openWhileBlock(n[0], n[1], n[2], n[3], n[4]));
    case dispid::delay:
      return yes(ops.delay(n[0], n[1]));
    case dispid::openRepeatBlock:
      return yes(ops.openRepeatBlock(n[0], n[1]));
    case dispid::closeLink:
      return yes(ops.closeLink());
    default:
      break;
  }
  throw com::SystemError(com::hr::memberNotFound);
}

}  // namespace kel::sim
