// The panel's model on a running brick: notes about outputs left on, the sensors by hand and the
// reset.
#include "panel/panel_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/brick_error.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

class PanelModelTest : public ControlFixture {
 protected:
  panel::PanelModel model{runtime()};
};

// Each row makes its own control, so the model watching it is made after it and goes first.
using EndNoteTest = ControlFixture;

TEST_F(EndNoteTest, SaysWhichExamplesEndWithOutputsLeftOn) {
  const struct {
    const char* name;
    const std::vector<Call>* calls;
    std::vector<std::string> notes;
  } cases[] = {
      {"Linear", &kLinear, {}},
      {"While", &kWhile, {"Task 0 ended at 11.234 s and left output B on."}},
      {"Loop", &kLoop, {"Task 0 ended at 6.234 s and left output B on."}},
      {"IfThenElse", &kIfThenElse, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    create(kel::test::kSpirit1Block);
    panel::PanelModel fresh(runtime());
    send(*c.calls);
    brick().advanceBy(1234ms);
    ok(op::RunTask, {I2(0)});
    brick().advanceBy(30s);
    std::vector<std::string> notes;
    for (const panel::TaskEndNote& note : fresh.endNotes()) notes.push_back(note.text());
    EXPECT_EQ(notes, c.notes);
  }
  EXPECT_EQ((panel::TaskEndNote{1500ms, 7, 0b101, {}}).text(),
            "Task 7 ended at 1.500 s and left outputs A and C on.");
  EXPECT_EQ((panel::TaskEndNote{0ms, 0, 0b111, {}}).text(),
            "Task 0 ended at 0.000 s and left outputs A, B and C on.");
}

// Run after run of one download the notes pile up (to their capacity); a new download, or
// another program, starts them afresh.
TEST_F(PanelModelTest, ANewDownloadLeavesTheNotesOfEarlierRunsBehind) {
  send(kLoop);
  const auto runToItsEnd = [&] {
    ok(op::RunTask, {I2(0)});
    brick().advanceBy(30s);
  };
  runToItsEnd();
  runToItsEnd();
  EXPECT_EQ(model.endNotes().size(), 2u) << "two runs of the same download";
  send(kLoop);
  EXPECT_TRUE(model.endNotes().empty()) << "downloaded again: the earlier runs' notes go";
  runToItsEnd();
  ASSERT_EQ(model.endNotes().size(), 1u);
  EXPECT_EQ(model.endNotes().front().text().rfind("Task 0 ended at ", 0), 0u);
  ok(op::SelectProgram, {I2(1)});
  EXPECT_TRUE(model.endNotes().empty()) << "another program's tasks ran none of them";
}

TEST_F(PanelModelTest, ResetStopsTasksAndOutputsAndKeepsThePrograms) {
  send(kLoop);
  ok(op::RunTask, {I2(0)});
  ok(op::SetVariable, {I2(5), I2(2), I2(42)});
  model.reset();
  EXPECT_FALSE(brick().taskRunning(0));
  EXPECT_EQ(outputs(), "fff");
  EXPECT_TRUE(brick().downloaded(3, 0));
  EXPECT_EQ(brick().variable(5), 42);
  ok(op::RunTask, {I2(0)});
  EXPECT_EQ(outputs(), "FFF");
}

// What a person did by hand, as the panel's "Save inputs..." writes it: each change that changed
// an input, at its time counted from the start of the run they watched, and what they did before
// that run at its start, in order, so that `--run`, which starts its tasks at 0 ms, meets them
// alike. A task started beside a running one is no new run.
TEST_F(PanelModelTest, TheHandsAreSavedCountedFromTheStartOfTheRun) {
  send(kLoop);
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(1), I2(3)});
  brick().advanceBy(1000ms);
  model.setRaw(0, 800);
  model.setRaw(0, 800);  // no change: not noted
  model.setLight(1, 70);
  brick().advanceBy(2000ms);
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(1200ms);
  model.holdButton(0, true);
  model.setHeld(0, true);  // still pressed: not noted again
  brick().advanceBy(300ms);
  model.holdButton(0, false);
  model.setHeld(0, false);
  brick().advanceBy(100ms);
  ok(op::RunTask, {I2(0)});  // restarted while it ran: the same run
  brick().advanceBy(100ms);
  model.setLight(1, 20);
  EXPECT_EQ(model.inputsFile(),
            "time_ms,signal,value\n"
            "0,raw 1,800\n"
            "0,light 2,70\n"
            "1200,touch 1,1\n"
            "1500,touch 1,0\n"
            "1700,light 2,20\n");
  EXPECT_EQ(model.handChanges().front().at, 1000ms) << "kept on the brick's clock";
}

TEST_F(PanelModelTest, SensorsByHandFitTheKindOfEachInput) {
  EXPECT_EQ(model.handControl(0), panel::HandControl::raw) << "nothing set up: a raw input";
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(0), I2(1)});
  ok(op::SetupSensor, {I2(1), I2(3)});
  EXPECT_EQ(model.handControl(0), panel::HandControl::touch);
  EXPECT_EQ(model.handControl(1), panel::HandControl::light);
  EXPECT_EQ(model.handControl(2), panel::HandControl::raw);

  // Touch: the button and the toggle each hold the contact closed.
  const auto reading = [&](int input) {
    return ok(op::ReadValue, {I2(9), I2(static_cast<std::int16_t>(input))}).toI2();
  };
  model.holdButton(0, true);
  EXPECT_EQ(reading(0), 1);
  model.setHeld(0, true);
  model.holdButton(0, false);
  EXPECT_EQ(reading(0), 1) << "still held by the toggle";
  EXPECT_TRUE(model.held(0));
  model.setHeld(0, false);
  EXPECT_EQ(reading(0), 0);

  model.setLight(1, 70);
  EXPECT_EQ(reading(1), 70);
  model.setLight(1, 130);
  EXPECT_EQ(reading(1), 100) << "a level is clamped to 100 %";

  model.setRaw(2, 500);
  EXPECT_EQ(reading(2), 500);
  model.setRaw(2, -3);
  EXPECT_EQ(reading(2), 0);
  model.setRaw(2, 700);
  brick().pressTouch(2, true);
  EXPECT_EQ(reading(2), 0) << "a closed contact reads 0 whatever the level";
  brick().pressTouch(2, false);
  EXPECT_EQ(reading(2), 700);

  EXPECT_THROW(model.setHeld(3, true), BrickError);
  EXPECT_EQ(model.runtime().history().current()[static_cast<std::size_t>(readingSignal(2))], 700);

  // The one level slider: a light level on a light input, a raw level on the others.
  model.setLevel(1, 55);
  EXPECT_EQ(reading(1), 55);
  model.setLevel(2, 300);
  EXPECT_EQ(reading(2), 300);
}

}  // namespace
}  // namespace kel::sim::test
