#include "language/download.h"

#include <exception>

#include "brick/spirit.h"

namespace kel::language {

namespace {

// Makes one call; false when the control answered that it did not keep a task.
bool make(const Call& call, brick::TSpirit& spirit) {
  const std::int16_t answer = spirit.perform(call.op, call.args);
  return call.op != brick_interface::Op::CloseTaskBlock || answer == 0;
}

}  // namespace

DownloadError::DownloadError(std::string controlText, Call call)
    : kel::Error(controlText + " (line " + std::to_string(call.line) + ": " + callText(call) + ")"),
      controlText_(std::move(controlText)),
      call_(std::move(call)) {}

void download(const Compiled& compiled, brick::TSpirit& spirit) {
  download(compiled, spirit, [](const Call&) {});
}

void download(const Compiled& compiled, brick::TSpirit& spirit,
              const std::function<void(const Call&)>& afterEach) {
  if (!compiled.ok()) {
    throw NotCompiledError("The program text has " + std::to_string(compiled.diagnostics.size()) +
                           (compiled.diagnostics.size() == 1 ? " error" : " errors") +
                           ": nothing was sent to the brick.");
  }
  for (const Call& call : compiled.calls) {
    bool kept = false;
    try {
      kept = make(call, spirit);
    } catch (const std::exception& error) {
      throw DownloadError(error.what(), call);
    }
    afterEach(call);
    if (!kept) throw DownloadError("The brick did not keep the task.", call);
  }
}

}  // namespace kel::language
