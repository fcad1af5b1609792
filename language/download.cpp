#include "language/download.h"

#include <exception>

#include "brick/spirit.h"
#include "platform/text/translate.h"

namespace kel::language {

namespace {

// Makes one call; false when the control answered that it did not keep a task.
bool make(const Call& call, brick::TSpirit& spirit) {
  const std::int16_t answer = spirit.perform(call.op, call.args);
  return call.op != brick_interface::Op::CloseTaskBlock || answer == 0;
}

}  // namespace

DownloadError::DownloadError(std::string controlText, Call call)
    // TRANSLATORS: what the brick control said of a call it refused, and the line and call.
    : kel::Error(Message("%1$s (line %2$s: %3$s)", controlText, call.line, callText(call))),
      controlText_(std::move(controlText)),
      call_(std::move(call)) {}

void download(const Compiled& compiled, brick::TSpirit& spirit) {
  download(compiled, spirit, [](const Call&) {});
}

void download(const Compiled& compiled, brick::TSpirit& spirit,
              const std::function<void(const Call&)>& afterEach) {
  if (!compiled.ok()) {
    const std::size_t errors = compiled.diagnostics.size();
    throw NotCompiledError(Message::counted(
        "The program text has %1$s error: nothing was sent to the brick.",
        "The program text has %1$s errors: nothing was sent to the brick.", errors, errors));
  }
  for (const Call& call : compiled.calls) {
    bool kept = false;
    try {
      kept = make(call, spirit);
    } catch (const std::exception& error) {
      throw DownloadError(text::said(error), call);
    }
    afterEach(call);
    if (!kept) throw DownloadError(std::string(text::tr("The brick did not keep the task.")), call);
  }
}

}  // namespace kel::language
