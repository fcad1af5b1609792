// How fast the simulated brick runs: commands per second of its interpreter, and the time it
// takes to simulate one of the window's ten-second examples.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "engine/brick.h"
#include "engine/operations.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/view/view_object.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"
#include "simulator/saved_state.h"
#include "tests/support/example_programs.h"
#include "tests/support/spirit1_block.h"

namespace {

using namespace kel;
using namespace std::chrono_literals;

// A task that never waits, with the usual mix: a variable, two outputs, a jump back.
void busyTask(sim::Operations& ops) {
  ops.openLink();
  ops.openTaskBlock(0);
  ops.openWhileBlock(2, 0, 2, 2, 0);
  ops.addToVariable(0, 2, 1);
  ops.switchOn(u"01");
  ops.switchOff(u"0");
  ops.setVariable(1, 0, 0);
  ops.closeWhileBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
}

void BM_InterpreterCommands(benchmark::State& state) {
  sim::Brick brick;
  sim::Operations ops(brick);
  busyTask(ops);
  const std::uint64_t before = brick.commandsRun();
  for (auto _ : state) {
    // One budget's worth: 256 slices of 256 commands.
    brick.advanceBy(256ms);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(brick.commandsRun() - before));
  state.counters["commands/advance"] = benchmark::Counter(
      static_cast<double>(brick.commandsRun() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InterpreterCommands);

// The simulated control as the program makes it, for the benchmarks to drive its brick directly.
struct ControlsBrick {
  ControlsBrick() {
    sim::registerSimulatedBrick(registry);
    control = registry.createLoaded(brick_interface::kSpiritClsid, kel::test::kSpirit1Block);
    control.query(access);
  }
  sim::Brick& brick() { return access->brick(); }
  com::ClassRegistry registry;
  com::ComPtr<com::Unknown> control;
  com::ComPtr<sim::BrickAccess> access;
};

// The same, with the control listening, as in the program: every variable change is logged for
// its events.
void BM_InterpreterCommandsWithEvents(benchmark::State& state) {
  ControlsBrick control;
  sim::Brick& brick = control.brick();
  sim::Operations ops(brick);
  busyTask(ops);
  const std::uint64_t before = brick.commandsRun();
  for (auto _ : state) brick.advanceBy(256ms);
  state.SetItemsProcessed(static_cast<std::int64_t>(brick.commandsRun() - before));
}
BENCHMARK(BM_InterpreterCommandsWithEvents);

// A minute of virtual time of a task that never waits, `on A` and `off A` in a while that never
// ends, through the control as `kelmora --run` drives it: the control records the history of
// every change, and each advance runs one budget of commands.
void BM_MinuteOfEndlessLoop(benchmark::State& state) {
  ControlsBrick control;
  sim::Brick& brick = control.brick();
  sim::Operations ops(brick);
  ops.openLink();
  ops.openTaskBlock(0);
  ops.openWhileBlock(2, 1, 2, 2, 1);
  ops.switchOn(u"0");
  ops.switchOff(u"0");
  ops.closeWhileBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
  const std::uint64_t before = brick.commandsRun();
  for (auto _ : state) {
    const sim::VirtualTime end = brick.now() + 1min;
    while (!brick.advanceTo(end)) {
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(brick.commandsRun() - before));
}
BENCHMARK(BM_MinuteOfEndlessLoop)->Unit(benchmark::kMillisecond);

struct Control {
  Control() {
    com::ClassRegistry registry;
    sim::registerSimulatedBrick(registry);
    object = registry.createLoaded(brick_interface::kSpiritClsid, kel::test::kSpirit1Block);
    object.query(dispatch);
    object.query(access);
    object.query(view);
    // The "WHILE" button's download: ten cycles of one second.
    for (const test::ExampleCall& call : test::kWhileExample) {
      dispatch->invoke(call.dispid, com::InvokeKind::method, call.args, nullptr, nullptr);
    }
  }
  void runTask() {
    const std::array args{com::Variant::i2(0)};
    dispatch->invoke(brick_interface::dispid(brick_interface::Op::RunTask), com::InvokeKind::method,
                     args, nullptr, nullptr);
  }
  com::ComPtr<com::Unknown> object;
  com::ComPtr<com::Dispatch> dispatch;
  com::ComPtr<sim::BrickAccess> access;
  com::ComPtr<view::ViewObject> view;
};

// RunTask and ten seconds of virtual time in one advance, as a test drives it.
void BM_TenSecondExample(benchmark::State& state) {
  Control control;
  sim::Brick& brick = control.access->brick();
  for (auto _ : state) {
    control.runTask();
    brick.advanceBy(10s);
    benchmark::DoNotOptimize(brick.output(1));
  }
}
BENCHMARK(BM_TenSecondExample)->Unit(benchmark::kMicrosecond);

// The same as the program lives it: a site whose clock jumps to each wake-up the control asks
// for, repainting is counted, and every wake-up goes through the control's face.
class JumpingSite final : public view::SiteServices {
 public:
  Clock::time_point now() const override { return time; }
  void invalidate() override { ++repaints; }
  void wakeAt(Clock::time_point when) override { next = when; }
  void descriptionChanged() override {}
  Clock::time_point time{};
  Clock::time_point next = Clock::time_point::max();
  int repaints = 0;
};

void BM_TenSecondExampleThroughASite(benchmark::State& state) {
  Control control;
  JumpingSite site;
  control.view->setSite(&site);
  for (auto _ : state) {
    control.runTask();
    while (control.access->brick().taskRunning(0)) {
      site.time = site.next;
      site.next = JumpingSite::Clock::time_point::max();
      control.view->wake();
    }
  }
  state.counters["repaints/run"] = benchmark::Counter(static_cast<double>(site.repaints) /
                                                      static_cast<double>(state.iterations()));
  control.view->setSite(nullptr);
}
BENCHMARK(BM_TenSecondExampleThroughASite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
