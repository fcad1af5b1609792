#include "tests/soak/counting_control.h"

#include <algorithm>
#include <utility>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "platform/com/errors.h"
#include "simulator/error_source.h"

namespace kel::soak {

namespace {

// Converts a successful call's result the way the binding does for its operation; the text of
// the error when it cannot.
std::optional<std::string> convert(com::DispId member, const com::Variant& result,
                                   std::int32_t& value) {
  const brick_interface::Operation* const operation = brick_interface::findOperation(member);
  if (!operation) return "not an operation of the binding";
  try {
    value = operation->result == brick_interface::Result::boolean ? std::int32_t{result.toBool()}
                                                                  : std::int32_t{result.toI2()};
    return std::nullopt;
  } catch (const com::SystemError& error) {
    return std::string(error.what());
  }
}

std::string describe(com::DispId member, std::uint64_t call) {
  return "call " + std::to_string(call) + " of dispid " + std::to_string(member);
}

}  // namespace

std::string userText(com::HResult code, const com::ExcepInfo& excep) {
  if (code == com::hr::exception && !excep.description.empty()) return excep.description;
  if (code == com::hr::exception && excep.code != 0)
    return com::systemMessage(excep.code).english();
  return com::systemMessage(code).english();
}

CountingControl::CountingControl(com::ComPtr<sim::SimulatedBrick> inner)
    : inner_(std::move(inner)) {}

void* CountingControl::findInterface(const com::Iid& id) {
  if (id == brick_interface::kDSpiritIid) return static_cast<com::Dispatch*>(this);
  return nullptr;
}

bool CountingControl::planFault(com::DispId member, sim::FaultPlan::Fault fault, int nth,
                                int times) {
  nth = std::max(nth, 1);
  times = std::max(times, 1);
  // Turns the relative nth into an absolute call number. After 5 calls, nth 2 and times 3 give
  // calls 7 to 9; a further plan is then refused unless it starts at 10 or later.
  const std::uint64_t first = callsOf_[member] + static_cast<std::uint64_t>(nth);
  std::vector<Planned>& plans = planned_[member];
  for (const Planned& plan : plans) {
    if (first <= plan.last) return false;
  }
  // The brick gets its fault first, because the next line moves it into the note kept here.
  inner_->faults().add(member, fault, nth, times);
  plans.push_back({first, first + static_cast<std::uint64_t>(times) - 1, std::move(fault)});
  return true;
}

std::vector<CallRecord> CountingControl::takeCalls() {
  return std::exchange(calls_, {});
}

std::vector<std::string> CountingControl::takeViolations() {
  return std::exchange(violations_, {});
}

void CountingControl::checkPlanned(com::DispId member, std::uint64_t call, com::HResult code,
                                   const com::Variant& result, const com::ExcepInfo& excep) {
  auto found = planned_.find(member);
  if (found == planned_.end()) return;
  std::vector<Planned>& plans = found->second;
  // Plans that are already over go first. What remains ends at this call or later, so a start at
  // or before it is enough for a hit, and planFault's refusal of overlaps leaves at most one.
  std::erase_if(plans, [call](const Planned& plan) { return plan.last < call; });
  const auto hit =
      std::ranges::find_if(plans, [call](const Planned& plan) { return plan.first <= call; });
  if (hit == plans.end()) return;
  ++faultsHit_;
  using Kind = sim::FaultPlan::Fault::Kind;
  const sim::FaultPlan::Fault& fault = hit->fault;
  bool honoured = false;
  switch (fault.kind) {
    case Kind::failure:
      honoured = code == fault.code;
      break;
    case Kind::exception:
      honoured = code == com::hr::exception && excep.description == fault.description &&
                 excep.source == sim::kErrorSource;
      break;
    case Kind::answer:
      honoured = code == com::hr::ok && result == fault.answer;
      break;
  }
  if (!honoured) {
    violations_.push_back("the planned fault on " + describe(member, call) +
                          " did not come back as planned (code " + std::to_string(code) + ")");
  }
}

com::HResult CountingControl::invoke(com::DispId member, com::InvokeKind kind,
                                     std::span<const com::Variant> args, com::Variant* result,
                                     com::ExcepInfo* excep) {
  if (inCall_) overlapped_ = true;
  // Only the outermost call clears the flag. If a nested one did, a further call arriving before
  // the outer one returned would go unnoticed.
  const bool outermost = !inCall_;
  inCall_ = true;
  const std::uint64_t call = ++callsOf_[member];
  ++totalCalls_;

  // Local variables take the outcome because the caller may pass null for either pointer, while
  // the check and the record need both.
  com::Variant answer;
  com::ExcepInfo info;
  const com::HResult code = inner_->invoke(member, kind, args, &answer, &info);
  checkPlanned(member, call, code, answer, info);

  CallRecord record{member, {args.begin(), args.end()}, std::nullopt, 0};
  if (com::failed(code)) {
    record.failure = userText(code, info);
  } else {
    record.failure = convert(member, answer, record.value);
  }
  // Stored after the brick has returned, so a call nested inside this one appears before it in the
  // list.
  calls_.push_back(std::move(record));

  // Moved out last, since checkPlanned, userText and convert all read these values.
  if (result) *result = std::move(answer);
  if (excep) *excep = std::move(info);
  if (outermost) inCall_ = false;
  return code;
}

com::HResult CountingControl::load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) {
  return inner_->load(block, excep);
}

com::HResult CountingControl::advise(const com::Iid& eventIid, com::Dispatch* sink,
                                     std::uint32_t* cookie) {
  // The cookie comes from the inner brick, so unadvise has to hand it back to that same object.
  return inner_->advise(eventIid, sink, cookie);
}

com::HResult CountingControl::unadvise(std::uint32_t cookie) {
  return inner_->unadvise(cookie);
}

}  // namespace kel::soak
