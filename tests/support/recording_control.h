#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brick_interface/control_data.h"
#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "tests/support/spirit1_block.h"

namespace kel::test {

// The state block the window gives Spirit1, as the binding takes it.
inline constexpr brick_interface::ControlData kSpirit1State{kSpirit1Block};

struct RecordedCall {
  com::DispId dispid = 0;
  com::InvokeKind kind = com::InvokeKind::method;
  std::vector<com::Variant> args;
};

// How a scripted call fails: a plain code, or hr::exception with the control's information.
struct Fault {
  com::HResult code = com::hr::fail;
  com::ExcepInfo info;  // used when code is hr::exception

  static Fault withCode(com::HResult code) { return {code, {}}; }
  static Fault exception(std::string description, std::string source = "Fake control",
                         std::string helpFile = {}, std::uint32_t helpContext = 0) {
    return {com::hr::exception,
            {0, std::move(description), std::move(source), std::move(helpFile), helpContext}};
  }
};

// A stand-in brick control that records every call it gets, answers with scripted results and
// fails where a test says. It counts its references, so tests can check that the binding
// balances them, and notices a call that arrives while another is still running.
class RecordingControl final
    : public com::Object<com::Dispatch, com::PersistData, com::EventSource> {
 public:
  // By default every operation answers: boolean ones true, int16 ones 0, properties 0.
  RecordingControl() = default;

  com::HResult queryInterface(const com::Iid& id, void** out) override;

  // --- script ---
  bool offerDispatch = true;  // answer the _DSpirit id
  // When not offered: the code the query for it fails with.
  com::HResult dispatchRefusal = com::hr::noInterface;
  std::optional<com::ExcepInfo> refuseState;  // make load() refuse the block
  void setResult(com::DispId id, com::Variant value) { results_[id] = std::move(value); }
  void queueResult(com::DispId id, com::Variant value) { queued_[id].push_back(std::move(value)); }
  // The `index`-th invoke from now on (0 = the next one) fails.
  void failCall(std::size_t index, Fault fault) {
    byIndex_[calls.size() + index] = std::move(fault);
  }
  // The next invoke of `id` fails.
  void failNext(com::DispId id, Fault fault) { byDispid_[id].push_back(std::move(fault)); }
  void clearScript();

  // --- what happened ---
  std::vector<RecordedCall> calls;
  std::vector<std::uint8_t> loadedState;
  int loads = 0;
  int dispatchQueries = 0;  // how often _DSpirit was asked for
  bool overlapped = false;  // a call arrived while another was running
  com::Dispatch* sink() const { return sink_.get(); }
  std::vector<com::DispId> dispids() const;

  // Calls the advised sink, as the real control fires an event.
  com::HResult fire(com::DispId event, std::span<const com::Variant> args);

  // --- the interfaces ---
  com::HResult invoke(com::DispId member, com::InvokeKind kind, std::span<const com::Variant> args,
                      com::Variant* result, com::ExcepInfo* excep) override;
  com::HResult load(std::span<const std::uint8_t> block, com::ExcepInfo* excep) override;
  com::HResult advise(const com::Iid& eventIid, com::Dispatch* sink,
                      std::uint32_t* cookie) override;
  com::HResult unadvise(std::uint32_t cookie) override;

 protected:
  void* findInterface(const com::Iid& id) override;

 private:
  com::Variant defaultResult(com::DispId id, com::InvokeKind kind) const;

  std::map<com::DispId, com::Variant> results_;
  std::map<com::DispId, std::deque<com::Variant>> queued_;
  std::map<std::size_t, Fault> byIndex_;
  std::map<com::DispId, std::deque<Fault>> byDispid_;
  com::ComPtr<com::Dispatch> sink_;
  bool inCall_ = false;
};

// A registry with one recording control under the brick's class id. Every creation hands out
// the same control, so a test can look into it.
struct FakeBrick {
  FakeBrick();
  com::ClassRegistry registry;
  com::ComPtr<RecordingControl> control;
  RecordingControl& operator*() const { return *control; }
  RecordingControl* operator->() const { return control.get(); }
};

}  // namespace kel::test
