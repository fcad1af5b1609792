// The debugger on the simulated brick, through its model and the control's debugging interface
// as the editor drives it: a run under the debugger against the same run without, what it keeps
// of an hour of a busy program, and Step, Step back, Continue and a jump in a ten-minute run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "brick/spirit.h"
#include "debugger/debugger.h"
#include "language/download.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"
#include "tests/support/recording_control.h"

namespace {

using namespace kel;
using namespace std::chrono_literals;

// `tasks` tasks that never wait, each counting its own variable and switching its outputs.
std::string busyProgram(int tasks) {
  std::string text = "Program 1\n";
  for (int t = 0; t < tasks; ++t) {
    text += "Task " + std::to_string(t) + "\n";
    text += "  while 1 = 1\n";
    text += "    var " + std::to_string(t) + " += 1\n";
    text += "    on A\n";
    text += "    off A\n";
  }
  return text;
}

struct Brick {
  Brick() { com::check(com::ComPtr<com::Unknown>::retain(&spirit.control()).query(access)); }
  static com::ClassRegistry simulated() {
    com::ClassRegistry registry;
    sim::registerSimulatedBrick(registry);
    return registry;
  }
  com::ClassRegistry registry = simulated();
  brick::TSpirit spirit{"Spirit1", registry, test::kSpirit1State};
  com::ComPtr<sim::BrickAccess> access;
  debugger::Debugger debugger{spirit};
};

// A minute of ten busy tasks: as --run makes it, and under the debugger with a breakpoint on a
// line every pass reaches but whose condition never holds.
void BM_MinuteOfTenBusyTasks(benchmark::State& state) {
  const bool debugged = state.range(0) != 0;
  const std::string text = busyProgram(10);
  std::uint64_t commands = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Brick>();
    sim::Brick& brick = b->access->brick();
    state.ResumeTiming();
    if (debugged) {
      b->debugger.breakpoints().set(text, 4, "var 0 < 0");
      b->debugger.start(text);
      b->debugger.runUntil(60000);
    } else {
      const language::Compiled compiled = language::compile(text);
      language::download(compiled, b->spirit);
      for (const int task : compiled.tasks) b->spirit.RunTask(static_cast<std::int16_t>(task));
      const sim::VirtualTime end = brick.now() + 60s;
      while (!brick.advanceTo(end)) {
      }
    }
    commands = brick.commandsRun();
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["commands"] = static_cast<double>(commands);
  state.SetItemsProcessed(static_cast<std::int64_t>(commands) * state.iterations());
}
BENCHMARK(BM_MinuteOfTenBusyTasks)
    ->ArgName("debugged")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// An hour of ten busy tasks under the debugger: what the copies it keeps take, and from when on
// it still holds the run.
void BM_HourOfTenBusyTasksKept(benchmark::State& state) {
  const std::string text = busyProgram(10);
  for (auto _ : state) {
    Brick b;
    b.debugger.start(text);
    b.debugger.runUntil(3600 * 1000);
    b.debugger.pause();
    state.counters["kept_MiB"] =
        static_cast<double>(brick::SpiritDebugger::of(b.spirit)->KeptBytes()) / (1024.0 * 1024.0);
    state.counters["held_from_s"] = b.debugger.shown().heldFrom / 1000.0;
    state.counters["commands"] = static_cast<double>(b.access->brick().commandsRun());
  }
}
BENCHMARK(BM_HourOfTenBusyTasksKept)->Iterations(1)->Unit(benchmark::kSecond);

// Ten minutes of three busy tasks under the debugger, run once for the benchmarks below.
class TenMinutes : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    if (b) return;
    b = std::make_unique<Brick>();
    text = busyProgram(3);
    b->debugger.start(text);
    b->debugger.runUntil(600 * 1000);
    b->debugger.pause();
  }
  static std::unique_ptr<Brick> b;
  static std::string text;
};
std::unique_ptr<Brick> TenMinutes::b;
std::string TenMinutes::text;

BENCHMARK_DEFINE_F(TenMinutes, JumpToAnyMoment)(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> moment(0, 600 * 1000);
  for (auto _ : state) b->debugger.goTo(moment(random));
}
BENCHMARK_REGISTER_F(TenMinutes, JumpToAnyMoment)->Unit(benchmark::kMillisecond);

// Each from a moment of its own far into the run, taken to first (not timed); a fixed number of
// times, since taking it there costs more than what is measured.
BENCHMARK_DEFINE_F(TenMinutes, Step)(benchmark::State& state) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> moment(1000, 599 * 1000);
  for (auto _ : state) {
    state.PauseTiming();
    b->debugger.goTo(moment(random));
    state.ResumeTiming();
    b->debugger.step();
  }
}
BENCHMARK_REGISTER_F(TenMinutes, Step)->Iterations(200)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(TenMinutes, StepBack)(benchmark::State& state) {
  std::mt19937 random(13);
  std::uniform_int_distribution<std::int32_t> moment(1000, 599 * 1000);
  for (auto _ : state) {
    state.PauseTiming();
    b->debugger.goTo(moment(random));
    state.ResumeTiming();
    b->debugger.stepBack();
  }
}
BENCHMARK_REGISTER_F(TenMinutes, StepBack)->Iterations(200)->Unit(benchmark::kMillisecond);

// From a breakpoint's line to the same line one pass later.
BENCHMARK_DEFINE_F(TenMinutes, ContinueToABreakpointOnePassAway)(benchmark::State& state) {
  std::mt19937 random(17);
  std::uniform_int_distribution<std::int32_t> moment(1000, 599 * 1000);
  b->debugger.breakpoints().toggle(text, 5);
  for (auto _ : state) {
    state.PauseTiming();
    b->debugger.goTo(moment(random));
    state.ResumeTiming();
    b->debugger.resume();
    b->debugger.runUntil(b->debugger.shown().time + 1000);
  }
  b->debugger.breakpoints().toggle(text, 5);
}
BENCHMARK_REGISTER_F(TenMinutes, ContinueToABreakpointOnePassAway)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
