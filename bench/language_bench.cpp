// How fast program texts are checked and run: compiling a text as long as the brick's ten tasks
// can hold, what the editor does per key (the whole text's faults, the line's colours, calls
// and sentence), and "--run" of LOOP for ten virtual minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_commands.h"
#include "language/compile.h"
#include "language/highlight.h"
#include "language/sentence.h"

namespace {

using namespace kel;

// `tasks` full tasks of 1,000 lines each, filling 1,000 of the 1,024 places a task holds, with
// the mix a person writes: comments, blocks two deep, sensors, variables, waits.
std::string programText(int tasks) {
  const char* const cycle[] = {
      "  # blink while the touch sensor is up",
      "  # (ten lines, ten places)",
      "  input 1 is touch",
      "  repeat 3 times",
      "    on A B C",
      "    wait 0.25 s",
      "    if input 1 = 1",
      "      off A C",
      "    else",
      "      var 3 += 1",
  };
  std::string text = "Program 3\n";
  for (int task = 0; task < tasks; ++task) {
    text += "Task " + std::to_string(task) + "\n";
    for (int i = 0; i < 100; ++i) {
      for (const char* line : cycle) {
        text += line;
        text += '\n';
      }
    }
  }
  return text;
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void BM_Compile(benchmark::State& state) {
  const std::string text = programText(static_cast<int>(state.range(0)));
  state.counters["lines"] = lineCount(text);
  for (auto _ : state) {
    const language::Compiled compiled = language::compile(text);
    if (!compiled.ok()) state.SkipWithError(compiled.diagnostics.front().message.c_str());
    benchmark::DoNotOptimize(compiled.calls.data());
  }
  state.SetItemsProcessed(state.iterations() * lineCount(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
// Ten tasks, 10,011 lines: all the brick's tasks hold; two tasks, 2,003 lines: a long text in
// the editor.
BENCHMARK(BM_Compile)->Arg(10)->Arg(2)->Unit(benchmark::kMillisecond);

// The editor's "calls of the current line", once per key.
void BM_CompileLine(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(language::compileLine("      input 2 mode percent, slope 30").calls);
  }
}
BENCHMARK(BM_CompileLine);

// One key in the middle of a 1,002-line text, as the editor answers it: the whole text checked
// for the live fault list, and the edited line coloured with its faults placed, its calls and its
// sentence. At most 2 ms a key.
void BM_KeyIn1000LineText(benchmark::State& state) {
  const std::string text = programText(1);
  const std::size_t at = text.find("    wait 0.25 s", text.size() / 2);
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  const std::string_view edited(text.data() + at, text.find('\n', at) - at);
  state.counters["lines"] = lineCount(text);
  for (auto _ : state) {
    const language::Compiled compiled = language::compile(text);
    const language::LineHighlight colours =
        language::highlightLine(edited, language::diagnosticsOfLine(compiled, line));
    benchmark::DoNotOptimize(colours.spans.data());
    benchmark::DoNotOptimize(language::compileLine(edited).calls.data());
    benchmark::DoNotOptimize(language::lineSentence(edited).data());
  }
}
BENCHMARK(BM_KeyIn1000LineText)->Unit(benchmark::kMicrosecond);

// Colouring every line of a 1,002-line text, as when it is opened.
void BM_HighlightEveryLine(benchmark::State& state) {
  const std::string text = programText(1);
  for (auto _ : state) {
    std::size_t spans = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      spans +=
          language::highlightLine(std::string_view(text).substr(start, end - start)).spans.size();
      start = end + 1;
    }
    benchmark::DoNotOptimize(spans);
  }
  state.SetItemsProcessed(state.iterations() * lineCount(text));
}
BENCHMARK(BM_HighlightEveryLine)->Unit(benchmark::kMicrosecond);

// Standard streams in memory.
class StringStreams final : public console::StandardStreams {
 public:
  std::istream& in() override { return in_; }
  std::ostream& out() override { return out_; }
  std::ostream& errors() override { return errors_; }
  std::string outFault() const override { return {}; }
  std::string errorsText() const { return errors_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_, errors_;
};

// "kelmora --run loop.txt --seconds 600" without the process start: the file read, checked,
// downloaded to a simulated brick of its own, run for 600 s of virtual time.
void BM_RunLoopFor600Seconds(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "kelmora-bench-loop.txt";
  std::ofstream(path) << "forward A B C\nrepeat 5 times\n  on A B C\n  wait 0.50 s\n"
                         "  off A C\n  wait 0.50 s\n";
  app::RunOptions options;
  options.seconds = 600;
  StringStreams streams;
  for (auto _ : state) {
    if (app::runProgramFile(path.string(), options, streams) != 0) {
      state.SkipWithError(streams.errorsText().c_str());
    }
  }
  std::filesystem::remove(path);
  state.counters["x real time"] = benchmark::Counter(
      600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoopFor600Seconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
