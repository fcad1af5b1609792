#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace kel::test {

// The registered test server (tests/win32/test_server), reached through the system's COM just
// as the program reaches a control, with its own members (protocol.h) as typed calls. A failed
// call of those fails the test with its code: they are the test's instruments, not its subject.
class TestServerClient {
 public:
  // Creates a new server object through the system. Fails the test with a hint when the
  // server is not registered.
  TestServerClient();
  // Speaks to an object that already exists, such as the one a binding holds.
  explicit TestServerClient(com::Unknown& control);

  com::Unknown& control() const { return *control_; }
  com::Dispatch& dispatch() const { return *dispatch_; }

  std::string callLog();
  void reset();
  void failNext(const std::string& description, const std::string& source,
                const std::string& helpFile, std::int32_t helpContext, std::int32_t scode,
                std::int16_t wCode, bool deferred);
  void nextResult(com::Variant value);
  void nextResultOfType(std::int16_t vt);
  // The object's own count of references, as the system's AddRef and Release left it.
  std::int32_t references();
  std::int32_t liveObjects();
  std::string loadedState();
  com::Variant echo(com::Variant value);
  // The strict control's side: the container's calls, firing an event (dispid first), the
  // count during the last recorded call, refusing in-place activation, the log of the last one
  // that went.
  std::string containerLog();
  com::Variant fireEvent(std::span<const com::Variant> args);
  std::int32_t referencesInLastCall();
  void setWindowless(bool windowless);
  std::string lastGone();

 private:
  com::Variant call(std::int32_t member, std::span<const com::Variant> args = {});

  com::ComPtr<com::Unknown> control_;
  com::ComPtr<com::Dispatch> dispatch_;
};

// Objects of the test server alive in this process, counted by a fresh one that then goes.
std::int32_t liveServerObjects();

}  // namespace kel::test
