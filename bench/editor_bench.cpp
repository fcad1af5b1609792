// What the program editor's model does on every key in a long text: the text as the toolkit
// hands it over, whether it differs from what was saved, and the calls of the cursor's line
// beside it. Measured on the headless layer, so that no toolkit's drawing counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "editor/editor_window.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/registration.h"
#include "tests/support/spirit1_block.h"

namespace {

using namespace kel;

// The LOOP body over and over, nested as a person writes it: 2,000 lines.
std::string longText() {
  std::string text = "Program 3\nTask 0\n";
  while (std::count(text.begin(), text.end(), '\n') < 2000) {
    text += "  repeat 5 times\n    on A B C\n    wait 0.50 s\n    off A C\n    wait 0.50 s\n";
  }
  return text;
}

struct SimulatedBrick {
  SimulatedBrick() { sim::registerSimulatedBrick(registry); }
  com::ClassRegistry registry;
};

struct Editor {
  Editor() { editors.open(); }
  static constexpr brick_interface::ControlData kState{kel::test::kSpirit1Block};
  SimulatedBrick brick;
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  brick::TSpirit spirit{"Spirit1", brick.registry, kState};
  editor::EditorWindow editors{application, spirit};
};

// One key typed in the middle of the text: a character in, or out again.
void TypingInA2000LineText(benchmark::State& state) {
  Editor e;
  const std::string text = longText();
  const std::size_t at = text.find("    wait 0.50 s", text.size() / 2) + 13;
  const std::string typed = text.substr(0, at) + "0" + text.substr(at);
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  e.toolkit.type("Text", text, {line, 14});
  bool in = false;
  for (auto _ : state) {
    in = !in;
    e.toolkit.type("Text", in ? typed : text, {line, in ? 15 : 14});
  }
  benchmark::DoNotOptimize(e.editors.form()->Calls.lines());
}
BENCHMARK(TypingInA2000LineText)->Unit(benchmark::kMicrosecond);

// The cursor moved up or down a line, as the arrow keys move it.
void MovingTheCursorInA2000LineText(benchmark::State& state) {
  Editor e;
  const std::string text = longText();
  e.toolkit.type("Text", text, {1000, 1});
  int line = 1000;
  for (auto _ : state) {
    line = line == 1000 ? 1001 : 1000;
    e.toolkit.moveCursor("Text", {line, 5});
  }
  benchmark::DoNotOptimize(e.editors.form()->Calls.lines());
}
BENCHMARK(MovingTheCursorInA2000LineText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
