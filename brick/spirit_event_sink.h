#pragma once

#include <span>

#include "brick_interface/events.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/object.h"

namespace kel::brick {

class TSpirit;

// Receives the control's events by their dispatch ids and passes them to the binding's slots
// (TSpiritEvents). Taken by reference (ByReferenceSink), OnAsyncronBrickError's
// Description comes back to the control as the slot left it. The control holds a reference to
// the sink, so the sink can outlive the binding: detach() cuts it loose first.
class SpiritEventSink final : public com::Object<com::Dispatch, com::ByReferenceSink> {
 public:
  explicit SpiritEventSink(TSpirit& owner) : owner_(&owner) {}

  void detach() noexcept { owner_ = nullptr; }

  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) override;
  com::HResult invokeByReference(com::DispId member, std::span<com::Variant> args,
                                 com::ExcepInfo* excep) override;

 protected:
  void* findInterface(const com::Iid& id) override;

 private:
  void deliver(brick_interface::Event event, std::span<com::Variant> args);

  TSpirit* owner_;  // not owned; null once the binding is gone
};

}  // namespace kel::brick
