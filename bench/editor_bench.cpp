// What the program editor's model does on every key in a long text: the text as the toolkit
// hands it over, whether it differs from what was saved, the calls of the cursor's line beside
// it, the check of the whole text and its faults listed and marked, the colours of the line; and
// a whole check of a long text. Measured on the headless layer, so that no toolkit's drawing
// counts (the toolkits colour and mark only the lines they show).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/editor_window.h"
#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/registration.h"
#include "tests/support/spirit1_block.h"

namespace {

using namespace kel;

// The LOOP body over and over, nested as a person writes it: 2,000 lines unless told otherwise.
std::string longText(int lines = 2000) {
  std::string text = "Program 3\nTask 0\n";
  while (std::count(text.begin(), text.end(), '\n') < lines) {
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

// One key in a 1,000-line text, everything that follows it included: the live check of the
// whole text, its faults in the list and as marks, the calls and colours of the line.
void TypingInA1000LineText(benchmark::State& state) {
  Editor e;
  const std::string text = longText(1000);
  const std::size_t at = text.find("    wait 0.50 s", text.size() / 2) + 13;
  const std::string typed = text.substr(0, at) + "0" + text.substr(at);
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  e.toolkit.type("Text", text, {line, 14});
  const ui::TextEditor& shown = e.editors.form()->Text;
  bool in = false;
  for (auto _ : state) {
    in = !in;
    e.toolkit.type("Text", in ? typed : text, {line, in ? 15 : 14});
    benchmark::DoNotOptimize(shown.spansOf(ui::lineOf(shown.text(), line)));
  }
  benchmark::DoNotOptimize(e.editors.form()->Errors.lines());
}
BENCHMARK(TypingInA1000LineText)->Unit(benchmark::kMicrosecond);

// Check on a 10,000-line text: compiled whole, its faults listed and marked.
void CheckingA10000LineText(benchmark::State& state) {
  Editor e;
  e.toolkit.type("Text", longText(10000), {1, 1});
  for (auto _ : state) e.toolkit.click("CheckButton");
  benchmark::DoNotOptimize(e.editors.form()->Status.text());
}
BENCHMARK(CheckingA10000LineText)->Unit(benchmark::kMillisecond);

// A file of one 4 MB word, which is no program at all, opened: read, checked whole, shown cut.
void OpeningA4MbWord(benchmark::State& state) {
  Editor e;
  const std::string path = (std::filesystem::temp_directory_path() / "kel-bench-word.txt").string();
  std::ofstream(path, std::ios::binary) << std::string(4u << 20, 'x');
  for (auto _ : state) {
    e.toolkit.press("Ctrl+O");
    e.toolkit.answerFile(path);
  }
  benchmark::DoNotOptimize(e.editors.form()->Errors.lines());
  std::filesystem::remove(path);
}
BENCHMARK(OpeningA4MbWord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
