#pragma once

#include <functional>
#include <string>

#include "language/call.h"
#include "language/compile.h"
#include "platform/error/error.h"

namespace kel::brick {
class TSpirit;
}

namespace kel::language {

// The control refused a call of a download part-way (the brick is off, a real control's own
// error), or answered a task block with a refusal. what() is the control's own text, as the
// user reads it, followed by the line and the call: "The brick does not answer. (line 4:
// SwitchOn("02"))".
class DownloadError : public kel::Error {
 public:
  DownloadError(std::string controlText, Call call);
  const std::string& controlText() const noexcept { return controlText_; }
  const Call& call() const noexcept { return call_; }
  int line() const noexcept { return call_.line; }

 private:
  std::string controlText_;
  Call call_;
};

// A text with faults was handed to download: nothing was sent.
class NotCompiledError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Makes the calls of `compiled` on `spirit`, one after the other in their order. Stops at the
// first call that fails and throws DownloadError; the calls before it have been made. A
// CloseTaskBlock that answers anything but 0 (the brick kept no task) fails the same way.
// Throws NotCompiledError, sending nothing, when `compiled` has diagnostics.
void download(const Compiled& compiled, brick::TSpirit& spirit);
// The same, telling `afterEach` of every call the control has answered, in order: a trace of
// the download as it goes.
void download(const Compiled& compiled, brick::TSpirit& spirit,
              const std::function<void(const Call&)>& afterEach);

}  // namespace kel::language
