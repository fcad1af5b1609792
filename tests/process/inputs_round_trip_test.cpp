// What a person did to the inputs at the panel, saved as an inputs file and replayed by
// `kelmora --run --inputs`, gives the timeline of the run it was recorded from: byte for byte
// the same CSV.
#include <chrono>
#include <string>
#include <vector>

#include "app/form1_definition.h"
#include "brick/spirit.h"
#include "engine/input_changes.h"
#include "language/compile.h"
#include "language/download.h"
#include "panel/panel_model.h"
#include "platform/com/com_ptr.h"
#include "platform/com/errors.h"
#include "simulator/brick_access.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/process/program_process.h"

namespace {

using kel::test::Outcome;
using kel::test::readFile;
using kel::test::writeFile;
using std::chrono::milliseconds;
namespace sim = kel::sim;

// Waits for a press on input 1, then for light on input 2, then looks at input 3, which has no
// sensor, three times.
constexpr const char* kText =
    "input 1 is touch\n"
    "input 2 is light\n"
    "while input 1 = 0\n"
    "  wait 0.01 s\n"
    "on A\n"
    "while input 2 < 60\n"
    "  wait 0.01 s\n"
    "on B\n"
    "repeat 3 times\n"
    "  wait 0.50 s\n"
    "  if input 3 > 500\n"
    "    on C\n"
    "  else\n"
    "    off C\n";
constexpr int kSeconds = 6;

// A run at the panel in virtual time: the text downloaded and started as the command line does
// it, and a person's hands on the panel's controls, each change noted as the panel notes it.
class PanelRun {
 public:
  PanelRun()
      : spirit_("Spirit1", registered(registry_), kel::app::form1::kSpirit1State),
        control_(kel::com::ComPtr<kel::com::Unknown>::retain(&spirit_.control())) {
    kel::com::check(control_.query(access_));
    kel::com::check(control_.query(panel_));
    model_.emplace(panel_->runtime());
    kel::language::download(compiled_, spirit_);
  }

  // Run: every task, as the command line starts them. What a person did before, at the same
  // moment, the tasks meet at their start, as a replayed change of that moment is.
  void start() {
    for (const int task : compiled_.tasks) spirit_.RunTask(static_cast<std::int16_t>(task));
  }

  // The press-and-hold button of a touch input, pressed or let go at `at`.
  void hold(int at, int input, bool down) {
    advanceTo(at);
    model_->holdButton(input, down);
    noted(sim::InputSignal::touch, input, down ? 1 : 0);
  }
  // The level slider: a light level for a light input, a raw level for one without a sensor.
  void slide(int at, int input, int value) {
    advanceTo(at);
    model_->setLevel(input, value);
    noted(model_->handControl(input) == kel::panel::HandControl::light ? sim::InputSignal::light
                                                                       : sim::InputSignal::raw,
          input, value);
  }

  std::string timelineAfter(int seconds) {
    advanceTo(seconds * 1000);
    return panel_->runtime().history().csv();
  }
  const std::vector<sim::InputChange>& changes() const { return changes_; }
  // What the panel's "Save inputs..." writes.
  std::string savedInputs() const { return model_->inputsFile(); }

 private:
  static const kel::com::ClassRegistry& registered(kel::com::ClassRegistry& registry) {
    sim::registerSimulatedBrick(registry);
    return registry;
  }
  void advanceTo(int ms) {
    while (!access_->brick().advanceTo(milliseconds(ms))) {
    }
  }
  void noted(sim::InputSignal signal, int input, int value) {
    changes_.push_back({access_->brick().now(), signal, input, value});
  }

  const kel::language::Compiled compiled_ = kel::language::compile(kText);
  kel::com::ClassRegistry registry_;
  kel::brick::TSpirit spirit_;
  kel::com::ComPtr<kel::com::Unknown> control_;
  kel::com::ComPtr<sim::BrickAccess> access_;
  kel::com::ComPtr<sim::PanelAccess> panel_;
  std::optional<kel::panel::PanelModel> model_;
  std::vector<sim::InputChange> changes_;
};

class InputsRoundTrip : public kel::test::ProgramProcess {};

TEST_F(InputsRoundTrip, ASavedFileReplayedByRunGivesTheSameTimeline) {
  PanelRun panel;
  panel.slide(0, 2, 800);
  panel.start();
  panel.hold(1200, 0, true);
  panel.hold(1350, 0, false);
  panel.slide(2000, 1, 30);
  panel.slide(2600, 1, 65);
  panel.slide(3400, 2, 100);
  panel.hold(3400, 0, true);
  panel.hold(5000, 0, false);
  const std::string recorded = panel.timelineAfter(kSeconds);

  writeFile(dir / "program.txt", kText);
  // The panel noted each change as it came, as the test did beside it.
  EXPECT_EQ(panel.savedInputs(), sim::inputChangesCsv(panel.changes()));
  writeFile(dir / "inputs.csv", panel.savedInputs());
  const Outcome replayed = run({"--run", "program.txt", "--inputs", "inputs.csv", "--seconds",
                                std::to_string(kSeconds), "--csv", "timeline.csv"});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(readFile(dir / "timeline.csv"), recorded);
  // Not a timeline that would come out anyway: the hands made it.
  const Outcome alone =
      run({"--run", "program.txt", "--seconds", std::to_string(kSeconds), "--csv", "alone.csv"});
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_NE(readFile(dir / "alone.csv"), recorded);
  EXPECT_NE(recorded.find(",C on,1\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find(",B on,1\n"), std::string::npos) << recorded;
}

// A bad row stops the run before it starts, naming the file's line as a compiler would.
TEST_F(InputsRoundTrip, ABadInputsFileStopsTheRunAndNamesTheLine) {
  writeFile(dir / "program.txt", kText);
  writeFile(dir / "inputs.csv", "time_ms,signal,value\n100,touch 1,1\n200,touch 9,0\n");
  const Outcome bad = run({"--run", "program.txt", "--inputs", "inputs.csv", "--trace"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "inputs.csv:3: error: input 9 does not exist: inputs are 1 to 3\n");
  const Outcome missing = run({"--run", "program.txt", "--inputs", "none.csv"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "Kelmora: none.csv: cannot read it: No such file or directory\n");
  // From standard input too.
  writeFile(dir / "inputs.csv", "0,touch 1,1\n");
  const Outcome piped =
      run({"--run", "program.txt", "--inputs", "-", "--seconds", "2", "--csv", "-"}, {},
          path("inputs.csv"));
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.out.find("\n0,input 1,1\n"), std::string::npos) << piped.out;
}

}  // namespace
