#include "simulator/dispatch_adapter.h"

#include "simulator/call_answer.h"
#include "simulator/operation_table.h"

namespace kel::sim {

namespace {

// Kinds are bit flags and one call may carry several, so a single bit is tested instead of
// equality.
bool has(com::InvokeKind kind, com::InvokeKind flag) {
  return (static_cast<std::uint16_t>(kind) & static_cast<std::uint16_t>(flag)) != 0;
}

com::HResult applyFault(const FaultPlan::Fault& fault, com::Variant* result,
                        com::ExcepInfo* excep) {
  switch (fault.kind) {
    case FaultPlan::Fault::Kind::failure:
      return fault.code;
    case FaultPlan::Fault::Kind::exception:
      return refusal(excep, fault.description);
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
  const com::HResult code =
      answer([&] { return dispatch(member, kind, args, result, excep); }, excep);
  if (com::failed(code)) operations_.abandonRecording();
  return code;
}

com::HResult DispatchAdapter::dispatch(com::DispId member, com::InvokeKind kind,
                                       std::span<const com::Variant> args, com::Variant* result,
                                       com::ExcepInfo* excep) {
  const brick_interface::PropertyInfo* const setting = brick_interface::findProperty(member);
  const brick_interface::Operation* const operation =
      setting ? nullptr : brick_interface::findOperation(member);
  if (!setting && (!operation || !has(kind, com::InvokeKind::method))) {
    return com::hr::memberNotFound;
  }
  if (setting && !has(kind, com::InvokeKind::propertyGet) &&
      !has(kind, com::InvokeKind::propertyPut)) {
    return com::hr::memberNotFound;
  }
  if (auto fault = faults_.onCall(member)) return applyFault(*fault, result, excep);
  if (setting) return property(setting->member, kind, args, result);
  if (args.size() != operation->arity) return com::hr::badParamCount;
  com::Variant value = perform(*operation, args);
  if (result) *result = std::move(value);
  return com::hr::ok;
}

com::HResult DispatchAdapter::property(brick_interface::Property member, com::InvokeKind kind,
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

com::Variant DispatchAdapter::perform(const brick_interface::Operation& operation,
                                      std::span<const com::Variant> args) {
  // Every argument is coerced before anything is done, so a mismatch leaves the brick untouched.
  OperationArguments coerced;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (operation.params[i] == brick_interface::Param::outputList) {
      coerced.list = args[i].toBstr().units();
    } else {
      coerced.n[i] = args[i].toI2();
    }
  }
  const std::int16_t answer = performer(operation.member)(operations_, coerced);
  return operation.result == brick_interface::Result::boolean ? com::Variant::boolean(answer != 0)
                                                              : com::Variant::i2(answer);
}

}  // namespace kel::sim
