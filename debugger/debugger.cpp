#include "debugger/debugger.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "brick/spirit.h"
#include "language/download.h"
#include "platform/text/translate.h"

namespace kel::debugger {

namespace {

using text::tr;

std::string seconds(std::int32_t milliseconds) {
  return text::shown(text::Decimal{milliseconds, 3});
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

brick::SpiritDebugger& Debugger::brick() {
  if (!brick_) throw kel::Error(Message("No program is being debugged: Debug (F5) starts one."));
  return *brick_;
}

language::Compiled Debugger::start(std::string_view text, std::span<const int> tasks,
                                   bool stepping) {
  language::Compiled compiled = language::compile(text);
  if (!compiled.ok()) return compiled;
  std::optional<brick::SpiritDebugger> found = brick::SpiritDebugger::of(spirit_);
  if (!found) {
    throw NotSimulatedError(
        Message("Debug needs the simulated brick: the brick control this "
                "window hosts has no debugger, so nothing was sent to it."));
  }
  brick_ = std::move(found);
  stopped_.clear();
  forkNoted_ = -1;
  showFork_ = false;
  brick_->Begin();
  begun_ = brick_->Begun();
  map_ = SourceMap(compiled);
  breakpoints_.land(map_);
  variables_ = compiled.variables;
  tasks_ = tasks.empty() ? compiled.tasks : std::vector<int>(tasks.begin(), tasks.end());
  std::sort(tasks_.begin(), tasks_.end());
  shown_ = {};
  try {
    language::download(compiled, spirit_);
    sendBreakpoints();
    if (noting_) brick_->NoteLines(true);
    for (const int task : tasks_) spirit_.RunTask(static_cast<std::int16_t>(task));
    if (stepping) {
      brick_->Step(-1);
    } else {
      brick_->Resume();
    }
  } catch (const std::exception&) {
    // Nothing half begun is left held: the brick goes on as the download left it.
    brick_->End();
    refresh();
    tell();
    throw;
  }
  refresh();
  tell();
  return compiled;
}

void Debugger::sendBreakpoints() {
  brick_->ClearBreakpoints();
  for (const Breakpoint& b : breakpoints_.all()) {
    for (const TaskCall& call : map_.callsOn(b.line)) {
      const BrickCondition none{{0, 0, -1, 0, 0}};
      const BrickCondition& c = b.parsed ? *b.parsed : none;
      brick_->AddBreakpoint(static_cast<std::int16_t>(call.task),
                            static_cast<std::int16_t>(call.call), c.args[0], c.args[1], c.args[2],
                            c.args[3], c.args[4]);
    }
  }
  sentBreakpoints_ = breakpoints_.revision();
}

void Debugger::breakpointsChanged() {
  if (!held() || sentBreakpoints_ == breakpoints_.revision()) return;
  sendBreakpoints();
}

// Each command first sends what changed of the breakpoints, and ends looking at the brick again.
template <class Command>
void Debugger::command(const Command& act) {
  brick::SpiritDebugger& held = brick();
  if (sentBreakpoints_ != breakpoints_.revision()) sendBreakpoints();
  showFork_ = false;
  act(held);
  refresh();
  tell();
}

void Debugger::resume() {
  command([](brick::SpiritDebugger& b) { b.Resume(); });
}
void Debugger::pause() {
  command([](brick::SpiritDebugger& b) { b.Pause(); });
}
void Debugger::step() {
  command([](brick::SpiritDebugger& b) { b.Step(-1); });
}
void Debugger::stepBack() {
  command([](brick::SpiritDebugger& b) { b.StepBack(-1); });
}
void Debugger::continueBack() {
  command([](brick::SpiritDebugger& b) { b.ContinueBack(); });
}
void Debugger::goTo(std::int32_t time) {
  command([&](brick::SpiritDebugger& b) { b.GoTo(begun_ + std::max(time, 0)); });
}
void Debugger::runUntil(std::int32_t time) {
  command([&](brick::SpiritDebugger& b) { b.RunUntil(begun_ + std::max(time, 0)); });
}

void Debugger::stop(Why why) {
  if (!brick_) return;
  const std::int32_t at = brick_->Now() - begun_;
  brick_->Stop();
  switch (why) {
    case Why::asked:
      stopped_ = text::format(tr("Stopped at %1$s s: every task stopped"), seconds(at));
      break;
    case Why::textChanged:
      stopped_ = text::format(tr("The text changed, so the run was stopped at %1$s s: Debug runs "
                                 "the text as it is now"),
                              seconds(at));
      break;
    case Why::closed:
      stopped_ =
          text::format(tr("The editor was closed, so the run was stopped at %1$s s"), seconds(at));
      break;
  }
  refresh();
  tell();
}

void Debugger::release() {
  if (!brick_) return;
  brick_->End();
  refresh();
  tell();
}

void Debugger::setVariable(int index, std::string_view typed) {
  if (!paused()) throw kel::Error(Message("A variable can be set while the run is paused."));
  const std::string_view number = trimmed(typed);
  int value = 0;
  const char* first = number.data();
  if (!number.empty() && number.front() == '+') ++first;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  if (number.empty() || error != std::errc{} || end != number.data() + number.size() ||
      value < INT16_MIN || value > INT16_MAX) {
    throw kel::Error(
        Message("\"%1$s\" is no value var %2$s can take: a variable holds a whole "
                "number from -32768 to 32767. It keeps its value.",
                std::string(number), index));
  }
  command([&](brick::SpiritDebugger& b) {
    b.SetVariable(static_cast<std::int16_t>(index), static_cast<std::int16_t>(value));
  });
}

void Debugger::noteLines(bool on) {
  noting_ = on;
  if (held()) brick().NoteLines(on);
}

std::vector<LineRan> Debugger::takeLines() {
  std::vector<LineRan> lines;
  const std::string taken = brick().TakenLines();
  std::size_t start = 0;
  while (start < taken.size()) {
    const std::size_t end = taken.find('\n', start);
    const std::string_view row(taken.data() + start,
                               (end == std::string::npos ? taken.size() : end) - start);
    std::array<long long, 3> fields{};
    std::size_t field = 0;
    for (std::size_t at = 0; field < fields.size() && at <= row.size(); ++field) {
      const std::size_t comma = std::min(row.find(',', at), row.size());
      std::from_chars(row.data() + at, row.data() + comma, fields[field]);
      at = comma + 1;
    }
    const int task = static_cast<int>(fields[1]);
    lines.push_back({static_cast<std::int32_t>(fields[0] - begun_), task,
                     map_.line(task, static_cast<int>(fields[2]))});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Debugger::poll() {
  if (!brick_) return;
  if (brick_->Revision() == revision_) return;
  refresh();
  tell();
}

void Debugger::refresh() {
  Shown now;
  now.held = brick_ && brick_->Held();
  if (!now.held) {
    now.status = stopped_;
    shown_ = std::move(now);
    return;
  }
  brick::SpiritDebugger& b = *brick_;
  revision_ = b.Revision();
  now.paused = b.Paused();
  now.reason = static_cast<Reason>(b.Reason());
  now.task = b.Followed();
  now.clock = b.Now();
  now.time = now.clock - begun_;
  now.heldFrom = b.HeldFrom() - begun_;
  now.frontier = b.Frontier() - begun_;
  now.powered = b.Powered();
  for (const int task : tasks_) {
    const int call = b.TaskCall(static_cast<std::int16_t>(task));
    now.lines[static_cast<std::size_t>(task)] = call == 0 ? 0 : map_.line(task, call);
  }
  if (now.task >= 0 && now.task < language::codes::kTaskCount) {
    now.line = now.lines[static_cast<std::size_t>(now.task)];
  }
  for (const int index : variables_) {
    now.variables.push_back({index, b.Variable(static_cast<std::int16_t>(index)), false});
  }
  for (std::size_t i = 0; i < now.outputs.size(); ++i) {
    const std::int16_t bits = b.Output(static_cast<std::int16_t>(i));
    now.outputs[i] = {(bits & 1) != 0, (bits & 2) != 0, false};
  }
  for (std::size_t i = 0; i < now.readings.size(); ++i) {
    now.readings[i] = {b.Reading(static_cast<std::int16_t>(i)), false};
  }
  const std::int32_t fork = b.ForkedAt();
  if (fork >= 0 && fork != forkNoted_) {
    forkNoted_ = fork;
    showFork_ = true;
  }
  // What the last move changed, marked while paused: what differs from the moment shown before.
  // A look that found the same moment with the same values keeps the marks it had.
  if (now.paused && shown_.held) {
    bool differs = now.clock != shown_.clock || now.lines != shown_.lines;
    for (Shown::Variable& v : now.variables) {
      const auto before =
          std::find_if(shown_.variables.begin(), shown_.variables.end(),
                       [&](const Shown::Variable& s) { return s.index == v.index; });
      v.changed = before != shown_.variables.end() && before->value != v.value;
      differs = differs || v.changed;
    }
    for (std::size_t i = 0; i < now.outputs.size(); ++i) {
      now.outputs[i].changed = now.outputs[i].on != shown_.outputs[i].on ||
                               now.outputs[i].forward != shown_.outputs[i].forward;
      now.readings[i].changed = now.readings[i].value != shown_.readings[i].value;
      differs = differs || now.outputs[i].changed || now.readings[i].changed;
    }
    if (!differs) {
      now.variables = shown_.variables;
      now.outputs = shown_.outputs;
      now.readings = shown_.readings;
    }
  }
  shown_ = std::move(now);
  shown_.status = statusText();
}

std::string Debugger::statusText() const {
  const Shown& s = shown_;
  std::string status;
  if (!s.paused) {
    status = std::string(tr("Running: the brick pauses at the next breakpoint"));
  } else {
    switch (s.reason) {
      case Reason::taskEnded:
        status = text::format(tr("Task %1$s ended at %2$s s"), s.task, seconds(s.time));
        break;
      case Reason::runEnded:
        status = s.powered ? text::format(tr("The run ended at %1$s s"), seconds(s.time))
                           : text::format(tr("The brick was switched off: the run ended at %1$s s"),
                                          seconds(s.time));
        break;
      default:
        status = s.line > 0 ? text::format(tr("Paused at line %1$s of task %2$s at %3$s s"), s.line,
                                           s.task, seconds(s.time))
                            : text::format(tr("Paused at %1$s s"), seconds(s.time));
        break;
    }
  }
  if (showFork_) {
    status += ". ";
    status += text::format(tr("A new run goes on from %1$s s: what followed before was dropped"),
                           seconds(forkNoted_ - begun_));
  }
  if (s.heldFrom > 0) {
    status += ". ";
    status += text::format(tr("The debugger holds the run from %1$s s on"), seconds(s.heldFrom));
  }
  return status;
}

void Debugger::tell() {
  if (observer_) observer_->debuggerChanged();
}

}  // namespace kel::debugger
