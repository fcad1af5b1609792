// The editor's debugger end to end on the headless window: from the key a person presses to the
// state shown (the status, the paused line, where the run stands beside the text), in a run of
// three busy tasks ten minutes long, on the simulated brick behind the main window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/form1.h"
#include "editor/editor_form.h"
#include "editor/editor_window.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/registration.h"

namespace {

using namespace kel;
using std::chrono::milliseconds;

// Three tasks that never wait, each counting its own variable and switching output A.
constexpr const char* kBusy =
    "Program 1\n"
    "Task 0\n"
    "  while 1 = 1\n"
    "    var 0 += 1\n"  // line 4
    "    on A\n"
    "    off A\n"
    "Task 1\n"
    "  while 1 = 1\n"
    "    var 1 += 1\n"
    "    on A\n"
    "    off A\n"
    "Task 2\n"
    "  while 1 = 1\n"
    "    var 2 += 1\n"
    "    on A\n"
    "    off A\n";

struct Window {
  Window() {
    sim::registerSimulatedBrick(registry);
    main = std::make_unique<app::TForm1>(application, registry);
    main->create();
    main->show();
    editors = std::make_unique<editor::EditorWindow>(application, main->Spirit1);
    editors->open(main.get());
    toolkit.switchTo("Editor");
    toolkit.type("Text", kBusy, {4, 5});
    // Ten minutes of the run, then a breakpoint that pauses it at the next pass, cleared again.
    toolkit.press("F5");
    toolkit.advance(milliseconds(600 * 1000));
    toolkit.press("F9");
    while (!paused()) toolkit.advance(milliseconds(1));
    toolkit.press("F9");
  }
  bool paused() const { return editors->form()->debugging().paused(); }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  std::unique_ptr<app::TForm1> main;
  std::unique_ptr<editor::EditorWindow> editors;
};

Window& tenMinutes() {
  static Window window;
  return window;
}

// F10 and Ctrl+F10 from where the run stands, until the state is shown.
void Key(benchmark::State& state, const char* key) {
  Window& w = tenMinutes();
  for (auto _ : state) w.toolkit.press(key);
  state.counters["s_into_the_run"] = w.editors->form()->debugging().shown().time / 1000.0;
}
BENCHMARK_CAPTURE(Key, Step, "F10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Key, StepBack, "Ctrl+F10")->Unit(benchmark::kMillisecond);

// F5 with a breakpoint one pass away: the brick's time moves as the window's clock lets it,
// until the editor shows the pause.
void ContinueToABreakpointOnePassAway(benchmark::State& state) {
  Window& w = tenMinutes();
  w.toolkit.moveCursor("Text", {4, 5});
  w.toolkit.press("F9");
  for (auto _ : state) {
    w.toolkit.press("F5");
    while (!w.paused()) w.toolkit.advance(milliseconds(1));
  }
  w.toolkit.press("F9");
}
BENCHMARK(ContinueToABreakpointOnePassAway)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
