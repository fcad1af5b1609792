// The editor's debugger end to end on the headless window: from the key a person presses (or
// the click on the brick panel's timeline) to the state shown (the status, the paused line, where
// the run stands beside the text), in a run of three busy tasks ten minutes long, on the
// simulated brick behind the main window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/form1.h"
#include "editor/editor_form.h"
#include "editor/editor_window.h"
#include "engine/time_text.h"
#include "panel/panel_windows.h"
#include "panel/timeline_view.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/view/painter.h"
#include "simulator/panel_access.h"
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

// As busy, but switching output A only every few thousand passes, so that the panel's timeline,
// which holds the last so many changes, holds the whole ten minutes.
constexpr const char* kBusyQuiet =
    "Program 1\n"
    "Task 0\n"
    "  while 1 = 1\n"
    "    repeat 3000 times\n"  // line 4
    "      var 0 += 1\n"
    "    on A\n"
    "    repeat 3000 times\n"
    "      var 0 += 1\n"
    "    off A\n"
    "Task 1\n"
    "  while 1 = 1\n"
    "    repeat 3000 times\n"
    "      var 1 += 1\n"
    "    on A\n"
    "    repeat 3000 times\n"
    "      var 1 += 1\n"
    "    off A\n"
    "Task 2\n"
    "  while 1 = 1\n"
    "    repeat 3000 times\n"
    "      var 2 += 1\n"
    "    on A\n"
    "    repeat 3000 times\n"
    "      var 2 += 1\n"
    "    off A\n";

struct Window {
  explicit Window(const char* program = kBusy, bool panelOnOffer = false) {
    sim::registerSimulatedBrick(registry);
    main = std::make_unique<app::TForm1>(application, registry);
    if (panelOnOffer) panels.serve(*main, main->Spirit1);
    main->create();
    main->show();
    editors = std::make_unique<editor::EditorWindow>(application, main->Spirit1);
    editors->open(main.get());
    toolkit.switchTo("Editor");
    toolkit.type("Text", program, {4, 5});
    // Ten minutes of the run, then a breakpoint that pauses it at the next pass, cleared again.
    toolkit.press("F5");
    toolkit.advance(milliseconds(600 * 1000));
    toolkit.press("F9");
    while (!paused()) toolkit.advance(milliseconds(1));
    toolkit.press("F9");
    com::ComPtr<sim::PanelAccess> access;
    com::check(com::ComPtr<com::Unknown>::retain(&main->Spirit1.control()).query(access));
    runtime = &access->runtime();
  }
  bool paused() const { return editors->form()->debugging().paused(); }
  sim::VirtualTime brickTime() const { return runtime->brick().now(); }
  // How busy the run is up to the moment shown: commands the brick ran a second of its time.
  double commandsPerSecond() const {
    const auto since = editors->form()->debugging().shown().time;
    return static_cast<double>(runtime->brick().commandsRun()) * 1000.0 / std::max(1, since);
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  panel::PanelWindows panels{application};  // before the window hosting the controls it serves
  std::unique_ptr<app::TForm1> main;
  std::unique_ptr<editor::EditorWindow> editors;
  sim::BrickRuntime* runtime = nullptr;  // the simulated brick's, behind the control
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
  state.counters["commands_per_s"] = w.commandsPerSecond();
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

// The same ten minutes with the brick's panel open beside the editor, its timeline showing the
// whole run (its 0 key), as a person would have it to pick a moment.
struct WindowWithThePanel : Window {
  WindowWithThePanel() : Window(kBusyQuiet, true) {
    toolkit.switchTo("Form1");
    toolkit.site("Spirit1").open();  // a double-click on the brick
    toolkit.advance(milliseconds(100));
    panelWindow().key("Timeline", ui::CanvasKey::zero);
    panelForm = panels.panel(*runtime);
    if (!panelForm) throw std::logic_error("the brick's panel did not open");
  }
  ui::headless::HeadlessWindow& panelWindow() const { return toolkit.window("Panel"); }

  panel::PanelForm* panelForm = nullptr;
};

WindowWithThePanel& tenMinutesWithThePanel() {
  static WindowWithThePanel window;
  return window;
}

// Stands in for the toolkit's drawing: the panel's own painting code runs, no pixel is drawn.
class NoPixels final : public view::Painter {
 public:
  void fillRect(view::Rect, view::Color) override {}
  void frameRect(view::Rect, view::Color) override {}
  void line(view::Point, view::Point, view::Color) override {}
  void text(view::Rect, std::string_view, view::Color, int, view::TextAlign) override {}
};

// A click on the timeline at a random place of the ten minutes it shows, while paused, until the
// panel and the editor show that moment. Both learn of it on their own timer's next tick (the
// panel's refresh, the editor's poll of the brick, both within 33 ms): the fake clock is moved on
// by 33 ms, so the time holds the work of those ticks (the editor's may come twice, the second
// finding nothing new), none of their wait. The headless layer
// only counts a canvas's repaints, so the panel's canvases that asked for one are painted here
// on a painter that draws nothing: their painting code is timed, a toolkit's pixels are not.
void JumpToAnyMomentByATimelineClick(benchmark::State& state) {
  WindowWithThePanel& w = tenMinutesWithThePanel();
  ui::headless::HeadlessWindow& panelWindow = w.panelWindow();
  panel::PanelForm& panel = *w.panelForm;
  const view::Size size = panel.Timeline.paintSize();
  const int y = size.height / 2;
  // The whole run from the history's start to the newest moment, as the 0 key left it.
  const sim::VirtualTime begin = w.runtime->history().start();
  const sim::VirtualTime end = w.runtime->debugSession()->frontier().at;
  const int right = size.width - 4;
  std::mt19937 random(19);
  std::uniform_int_distribution<int> place(panel::kTimelineLabelWidth, right);
  const debugger::Shown& shown = w.editors->form()->debugging().shown();
  const sim::VirtualTime begun{shown.clock - shown.time};
  struct Canvas {
    const char* name;
    ui::Canvas* canvas;
    int changes = 0;
  };
  Canvas canvases[] = {
      {"Brick", &panel.Brick}, {"Program", &panel.Program}, {"Timeline", &panel.Timeline}};
  NoPixels painter;
  sim::VirtualTime earliest = end;
  sim::VirtualTime latest = begin;
  for (auto _ : state) {
    state.PauseTiming();
    // Not on the cursor, which a press there would take hold of to drag instead.
    const int cursor = panel::timelineX(w.brickTime(), begin, end, size);
    int x = place(random);
    while (std::abs(x - cursor) <= 4) x = place(random);
    const sim::VirtualTime wanted = panel::timelineTimeAt(x, begin, end, size);
    for (Canvas& c : canvases) c.changes = panelWindow.changes(c.name);
    state.ResumeTiming();

    panelWindow.mouse("Timeline", ui::CanvasMouse::press, {x, y});
    panelWindow.mouse("Timeline", ui::CanvasMouse::release, {x, y});
    w.toolkit.advance(milliseconds(33));
    for (const Canvas& c : canvases)
      if (panelWindow.changes(c.name) != c.changes) c.canvas->paint(painter);

    state.PauseTiming();
    // The brick, the editor's status, paused line and list, and the panel all at that moment.
    const editor::EditorForm& e = *w.editors->form();
    const std::string time = sim::timeText(wanted - begun);
    const bool shownEverywhere =
        w.brickTime() == wanted && shown.clock == wanted.count() && e.Text.pausedLine() > 0 &&
        e.Status.text().find(time) != std::string::npos && !e.Moment.lines().empty() &&
        e.Moment.lines().front().find(time) != std::string::npos &&
        panelWindow.changes("Timeline") != canvases[2].changes &&
        panelWindow.description("Timeline")
                .rfind("Paused by the debugger at " + sim::timeText(wanted) + ". ", 0) == 0;
    if (!shownEverywhere) {
      state.SkipWithError(("the click at x " + std::to_string(x) + " did not show " + time +
                           " everywhere; the editor says: " + e.Status.text())
                              .c_str());
      break;
    }
    earliest = std::min(earliest, wanted);
    latest = std::max(latest, wanted);
    state.ResumeTiming();
  }
  state.counters["commands_per_s"] = w.commandsPerSecond();
  state.counters["run_shown_s"] = static_cast<double>((end - begin).count()) / 1000.0;
  state.counters["ms_per_pixel"] =
      static_cast<double>((end - begin).count()) / std::max(1, right - panel::kTimelineLabelWidth);
  state.counters["earliest_s"] = static_cast<double>((earliest - begun).count()) / 1000.0;
  state.counters["latest_s"] = static_cast<double>((latest - begun).count()) / 1000.0;
}
BENCHMARK(JumpToAnyMomentByATimelineClick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
