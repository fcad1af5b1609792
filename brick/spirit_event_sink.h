#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/object.h"

class TSpirit;

// Receives the control's events by DISPID (1 to 9, in the order of TSpiritEvents) and passes
// them to the binding's slots. The control holds a reference to the sink, so the sink can
// outlive the binding: detach() cuts it loose first.
class SpiritEventSink final : public kel::com::Object<kel::com::Dispatch> {
 public:
  explicit SpiritEventSink(TSpirit& owner) : owner_(&owner) {}

  void detach() noexcept { owner_ = nullptr; }

  kel::com::HResult invoke(kel::com::DispId member, kel::com::InvokeKind kind,
                           std::span<const kel::com::Variant> args, kel::com::Variant* result,
                           kel::com::ExcepInfo* excep) override;

 protected:
  void* findInterface(const kel::com::Iid& id) override;

 private:
  void deliver(kel::com::DispId member, std::span<const kel::com::Variant> args);

  TSpirit* owner_;  // not owned; null once the binding is gone
};
