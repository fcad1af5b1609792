/*
 * Replays a compiled text on the control, one call at a time in list order. download turns away a
 * text with diagnostics before it touches the control, then hands each call to make, which picks
 * the control's method by operation and unpacks the arguments by position. A standard exception
 * from make, or a refused task block, becomes a DownloadError that carries the call and so its
 * line. Calls made before the failure are not undone.
 */
#include "language/download.h"

#include <exception>

#include "brick/spirit.h"

namespace kel::language {

namespace {

using brick::spirit::Op;

// Checks both position and type, as list does: a missing argument, or one of the other type,
// throws a standard exception, which download reports against this call.
std::int16_t n(const Call& call, std::size_t i) {
  return std::get<std::int16_t>(call.args.at(i));
}
const std::string& list(const Call& call) {
  return std::get<std::string>(call.args.at(0));
}

// Makes one call; false when the control answered that it did not keep a task.
bool make(const Call& c, brick::TSpirit& s) {
  switch (c.op) {
    case Op::ReadValue:
      s.ReadValue(n(c, 0), n(c, 1));
      return true;
    case Op::CloseTaskBlock:
      // Only this call has its answer judged; the others count as kept once they return.
      return s.CloseTaskBlock() == 0;
    case Op::RunTask:
      s.RunTask(n(c, 0));
      return true;
    case Op::SwitchOn:
      s.SwitchOn(list(c));
      return true;
    case Op::SwitchOff:
      s.SwitchOff(list(c));
      return true;
    case Op::SetDirectionA:
      s.SetDirectionA(list(c));
      return true;
    case Op::SetDirectionB:
      s.SetDirectionB(list(c));
      return true;
    case Op::OpenLink:
      s.OpenLink();
      return true;
    case Op::SetVariable:
      s.SetVariable(n(c, 0), n(c, 1), n(c, 2));
      return true;
    case Op::AddToVariable:
      s.AddToVariable(n(c, 0), n(c, 1), n(c, 2));
      return true;
    case Op::ProbeLinkA:
      s.ProbeLinkA();
      return true;
    case Op::OpenTaskBlock:
      s.OpenTaskBlock(n(c, 0));
      return true;
    case Op::SetupSensor:
      s.SetupSensor(n(c, 0), n(c, 1));
      return true;
    case Op::SetupSensorMode:
      s.SetupSensorMode(n(c, 0), n(c, 1), n(c, 2));
      return true;
    case Op::SelectProgram:
      s.SelectProgram(n(c, 0));
      return true;
    case Op::OpenElseBranch:
      s.OpenElseBranch();
      return true;
    case Op::CloseIfBlock:
      s.CloseIfBlock();
      return true;
    case Op::CloseRepeatBlock:
      s.CloseRepeatBlock();
      return true;
    case Op::CloseWhileBlock:
      s.CloseWhileBlock();
      return true;
    case Op::OpenIfBlock:
      s.OpenIfBlock(n(c, 0), n(c, 1), n(c, 2), n(c, 3), n(c, 4));
      return true;
    case Op::OpenWhileBlock:
      s.OpenWhileBlock(n(c, 0), n(c, 1), n(c, 2), n(c, 3), n(c, 4));
      return true;
    case Op::Delay:
      s.Delay(n(c, 0), n(c, 1));
      return true;
    case Op::OpenRepeatBlock:
      s.OpenRepeatBlock(n(c, 0), n(c, 1));
      return true;
    case Op::ProbeLinkB:
      s.ProbeLinkB();
      return true;
    case Op::ProbeLinkC:
      s.ProbeLinkC();
      return true;
    case Op::CloseLink:
      s.CloseLink();
      return true;
  }
  return true;
}

}  // namespace

// The base is built before the members, so what() is composed while controlText and call are still
// whole; only afterwards are they moved into the fields.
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
    // Stands outside the try, so an exception thrown by afterEach reaches the caller unchanged. It
    // also comes before the check of kept, so a trace includes the CloseTaskBlock that was
    // refused.
    afterEach(call);
    if (!kept) throw DownloadError("The brick did not keep the task.", call);
  }
}

}  // namespace kel::language
