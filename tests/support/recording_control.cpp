#include "tests/support/recording_control.h"

#include <algorithm>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"

namespace kel::test {

// Drops pending faults and results only; the recorded calls, the counters, offerDispatch and
// refuseState stay as they are.
void RecordingControl::clearScript() {
  results_.clear();
  queued_.clear();
  byIndex_.clear();
  byDispid_.clear();
}

std::vector<com::DispId> RecordingControl::dispids() const {
  std::vector<com::DispId> out;
  out.reserve(calls.size());
  for (const auto& call : calls) out.push_back(call.dispid);
  return out;
}

com::HResult RecordingControl::queryInterface(const com::Iid& id, void** out) {
  const com::HResult code = Object::queryInterface(id, out);
  return code == com::hr::noInterface && id == brick_interface::kDSpiritIid ? dispatchRefusal
                                                                            : code;
}

void* RecordingControl::findInterface(const com::Iid& id) {
  if (id == brick_interface::kDSpiritIid) {
    ++dispatchQueries;
    if (offerDispatch) return static_cast<com::Dispatch*>(this);
  }
  return nullptr;
}

com::Variant RecordingControl::defaultResult(com::DispId id, com::InvokeKind kind) const {
  if (kind != com::InvokeKind::method) return com::Variant::i4(0);
  const brick_interface::Operation* const op = brick_interface::findOperation(id);
  if (!op) return com::Variant();
  return op->result == brick_interface::Result::boolean ? com::Variant::boolean(true)
                                                        : com::Variant::i2(0);
}

com::HResult RecordingControl::invoke(com::DispId member, com::InvokeKind kind,
                                      std::span<const com::Variant> args, com::Variant* result,
                                      com::ExcepInfo* excep) {
  if (inCall_) overlapped = true;
  inCall_ = true;
  // Taken before the push, so it matches failCall's key: after four calls, failCall(0) stores key
  // 4, and the next invoke finds index 4.
  const std::size_t index = calls.size();
  calls.push_back({member, kind, {args.begin(), args.end()}});

  std::optional<Fault> fault;
  // A fault set by index wins; one queued for the same member then waits for that member's next
  // call.
  if (auto it = byIndex_.find(index); it != byIndex_.end()) {
    fault = std::move(it->second);
    byIndex_.erase(it);
  } else if (auto jt = byDispid_.find(member); jt != byDispid_.end() && !jt->second.empty()) {
    fault = std::move(jt->second.front());
    jt->second.pop_front();
  }
  inCall_ = false;
  if (fault) {
    if (fault->code == com::hr::exception && excep) *excep = fault->info;
    return fault->code;
  }
  if (result) {
    // Queued results go first, each used once, then the standing one: with 7 queued and 1 set, the
    // answers are 7, 1, 1. A failed call or a null result uses up none.
    if (auto q = queued_.find(member); q != queued_.end() && !q->second.empty()) {
      *result = std::move(q->second.front());
      q->second.pop_front();
    } else if (auto r = results_.find(member); r != results_.end()) {
      *result = r->second;
    } else {
      *result = defaultResult(member, kind);
    }
  }
  return com::hr::ok;
}

com::HResult RecordingControl::load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) {
  // Refused loads count too, but leave loadedState untouched.
  ++loads;
  if (refuseState) {
    if (excep) *excep = *refuseState;
    return com::hr::exception;
  }
  loadedState.assign(block.begin(), block.end());
  return com::hr::ok;
}

com::HResult RecordingControl::advise(const com::Iid& eventIid, com::Dispatch* sink,
                                      std::uint32_t* cookie) {
  if (eventIid != brick_interface::kDSpiritEventsIid) return com::hr::noInterface;
  if (!sink || !cookie) return com::hr::pointer;
  sink_ = com::ComPtr<com::Dispatch>::retain(sink);
  *cookie = 1;
  return com::hr::ok;
}

com::HResult RecordingControl::unadvise(std::uint32_t cookie) {
  if (cookie != 1 || !sink_) return com::hr::invalidArg;
  sink_.reset();
  return com::hr::ok;
}

com::HResult RecordingControl::fire(com::DispId event, std::span<const com::Variant> args) {
  if (!sink_) return com::hr::unexpected;
  com::ExcepInfo excep;
  return sink_->invoke(event, com::InvokeKind::method, args, nullptr, &excep);
}

FakeBrick::FakeBrick() : control(com::makeObject<RecordingControl>()) {
  registry.add(brick_interface::kSpiritClsid, [this] {
    return com::ComPtr<com::Unknown>::retain(static_cast<com::Dispatch*>(control.get()));
  });
}

}  // namespace kel::test
