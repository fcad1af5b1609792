// What the brick's panel costs on the model's side: the history's memory over a long run at
// 100x, and one repaint of each view, painted into a painter that only counts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>

#include "engine/brick.h"
#include "engine/operations.h"
#include "panel/brick_view.h"
#include "panel/panel_model.h"
#include "panel/program_view.h"
#include "panel/timeline_view.h"
#include "simulator/brick_runtime.h"

namespace {

using namespace kel;
using namespace std::chrono_literals;

long peakRssKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class CountingPainter final : public view::Painter {
 public:
  void fillRect(view::Rect, view::Color) override { ++calls; }
  void frameRect(view::Rect, view::Color) override { ++calls; }
  void line(view::Point, view::Point, view::Color) override { ++calls; }
  void text(view::Rect, std::string_view, view::Color, int, view::TextAlign) override { ++calls; }
  std::int64_t calls = 0;
};

// Outputs A and C change every 10 ms for as long as it runs: 200 changes a second, so ten
// minutes make 120,000 changes, more than the ring holds.
void blinkForever(sim::Operations& ops) {
  ops.openLink();
  ops.openTaskBlock(0);
  ops.openWhileBlock(2, 0, 2, 2, 0);
  ops.switchOn(u"02");
  ops.delay(2, 1);
  ops.switchOff(u"02");
  ops.delay(2, 1);
  ops.closeWhileBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
}

// Ten minutes of virtual time at 100x, followed in steps of 10 ms of real time (one second of
// the brick's), as the site's wake-ups would.
void BM_TenMinutesAt100x(benchmark::State& state) {
  const long before = peakRssKib();
  std::size_t kept = 0;
  for (auto _ : state) {
    sim::Brick brick;
    sim::Operations ops(brick);
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    sim::BrickRuntime runtime(brick, start);
    runtime.setSpeed(100, start);
    blinkForever(ops);
    for (int step = 1; step <= 600; ++step) runtime.follow(start + step * 10ms);
    kept = runtime.history().size();
    benchmark::DoNotOptimize(kept);
  }
  state.counters["changes_kept"] = static_cast<double>(kept);
  state.counters["ring_kib"] =
      static_cast<double>(sim::History::kDefaultCapacity * sim::History::kChangeBytes) / 1024.0;
  state.counters["peak_rss_kib"] = static_cast<double>(peakRssKib());
  state.counters["rss_growth_kib"] = static_cast<double>(peakRssKib() - before);
}
BENCHMARK(BM_TenMinutesAt100x)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full ring (the ten-minute run above), painted as the last ten seconds and as all of it.
void BM_PaintTimeline(benchmark::State& state) {
  sim::Brick brick;
  sim::Operations ops(brick);
  sim::BrickRuntime runtime(brick, {});
  blinkForever(ops);
  brick.advanceBy(10min);
  const auto end = brick.now();
  const auto span = state.range(0) == 0 ? panel::TimelineWindow::kDefaultSpan : 10min;
  CountingPainter painter;
  for (auto _ : state) {
    panel::paintTimeline(painter, {1000, 300}, runtime.history(), end - span, end);
  }
  state.counters["calls/paint"] =
      static_cast<double>(painter.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintTimeline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The program and the large brick, with the LOOP example running.
void BM_PaintProgramAndBrick(benchmark::State& state) {
  sim::Brick brick;
  sim::Operations ops(brick);
  sim::BrickRuntime runtime(brick, {});
  panel::PanelModel model(runtime);
  ops.openLink();
  ops.selectProgram(3);
  ops.openTaskBlock(0);
  ops.setDirectionA(u"012");
  ops.openRepeatBlock(2, 5);
  ops.switchOn(u"012");
  ops.delay(2, 50);
  ops.switchOff(u"02");
  ops.delay(2, 50);
  ops.closeRepeatBlock();
  ops.closeTaskBlock();
  ops.runTask(0);
  brick.advanceBy(1200ms);
  CountingPainter painter;
  for (auto _ : state) {
    paintProgram(painter, {300, 400}, programLines(model.program(), model.endNotes()), 0);
    panel::paintBrickView(painter, {360, 220}, brick);
  }
}
BENCHMARK(BM_PaintProgramAndBrick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
