// Debugging in the editor, on the headless layer with the simulated brick in virtual time: the
// keys and buttons of a debugged run, the breakpoints in the margin, the paused line and the
// moment beside the text, a variable set while paused, and what each fault ends in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "brick/spirit_debugger.h"
#include "platform/com/errors.h"
#include "simulator/brick_access.h"
#include "simulator/registration.h"
#include "tests/editor/editor_test_support.h"

namespace kel::editor::test {
namespace {

using std::chrono::milliseconds;
using ui::TextPosition;

constexpr const char* kText =
    "Task 0\n"         // 1
    "  var 3 = 1\n"    // 2
    "  wait 1.25 s\n"  // 3
    "  on A\n"         // 4
    "  var 3 += 2\n"   // 5
    "  off A\n";       // 6

com::ClassRegistry simulated() {
  com::ClassRegistry registry;
  sim::registerSimulatedBrick(registry);
  return registry;
}

// The main window on the simulated brick and the editor beside it, holding kText.
struct DebugFixture {
  DebugFixture() {
    main.create();
    main.show();
    com::check(com::ComPtr<com::Unknown>::retain(&main.Spirit1.control()).query(access));
    editors.open(&main);
    toolkit.switchTo("Editor");
    toolkit.type("Text", kText, {5, 3});
  }
  EditorForm& editor() const { return *editors.form(); }
  sim::Brick& brick() const { return access->brick(); }
  std::string status() const { return editor().Status.text(); }
  const std::vector<std::string>& moment() const { return editor().Moment.lines(); }
  bool shows(std::string_view line) const {
    return std::ranges::find(moment(), line) != moment().end();
  }
  void press(std::string_view key) { ASSERT_TRUE(toolkit.press(key)) << key; }
  // Debug with a breakpoint on line 5, and the run let go until it pauses there.
  void pausedAtLine5() {
    toolkit.moveCursor("Text", {5, 1});
    press("F9");
    press("F5");
    toolkit.advance(milliseconds(2000));
    ASSERT_EQ(status(), "Paused at line 5 of task 0 at 1.250 s");
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry = simulated();
  app::TForm1 main{application, registry};
  com::ComPtr<sim::BrickAccess> access;
  EditorWindow editors{application, main.Spirit1};
};

TEST(EditorDebug, TheKeysPauseStepGoBackAndStopWithTheMomentShown) {
  DebugFixture f;
  f.toolkit.moveCursor("Text", {5, 1});
  f.press("F9");
  EXPECT_EQ(f.editor().Text.breakpoints(), (std::vector<ui::LineFlag>{{5, false}}));
  EXPECT_EQ(f.editor().Text.accessibleDescription(), "Breakpoint on line 5");
  EXPECT_EQ(f.shows("Debug (F5) starts a run."), true);

  f.press("F5");
  EXPECT_EQ(f.status(), "Running: the brick pauses at the next breakpoint");
  EXPECT_EQ(f.editor().Text.pausedLine(), 0);
  f.toolkit.moveCursor("Text", {1, 1});  // the person looks elsewhere meanwhile
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.status(), "Paused at line 5 of task 0 at 1.250 s");
  EXPECT_EQ(f.editor().Text.pausedLine(), 5);
  EXPECT_EQ(f.editor().Text.cursor().line, 5) << "brought to the paused line";
  EXPECT_EQ(f.editor().LineSentence.text(), "Line 5 adds 2 to variable 3.");
  EXPECT_EQ(f.editor().Text.accessibleDescription(),
            "Breakpoint on line 5; the run is paused at line 5");
  EXPECT_TRUE(f.shows("Time: 1.250 s"));
  EXPECT_TRUE(f.shows("Task 0 at line 5"));
  // Marked: what changed since the moment shown before (the run's last look as it went).
  EXPECT_TRUE(f.shows("var 3 = 1")) << ::testing::PrintToString(f.moment());
  EXPECT_TRUE(f.shows("Output A: on, forward (changed)"));
  EXPECT_TRUE(f.shows("Input 1 reads 1023"));
  EXPECT_TRUE(f.brick().output(0).on);
  const std::int64_t still = f.brick().now().count();
  f.toolkit.advance(milliseconds(1000));
  EXPECT_EQ(f.brick().now().count(), still) << "paused, the clock stands";

  struct Move {
    const char* key;
    const char* status;
    const char* variable;
  };
  const Move moves[] = {
      {"F10", "Paused at line 6 of task 0 at 1.250 s", "var 3 = 3 (changed)"},       // Step
      {"Ctrl+F10", "Paused at line 5 of task 0 at 1.250 s", "var 3 = 1 (changed)"},  // Step back
      {"F10", "Paused at line 6 of task 0 at 1.250 s", "var 3 = 3 (changed)"},
      {"F5", "The run ended at 1.250 s", "var 3 = 3"},                              // Continue
      {"Ctrl+F5", "Paused at line 5 of task 0 at 1.250 s", "var 3 = 1 (changed)"},  // back
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.key);
    f.press(move.key);
    f.toolkit.advance(milliseconds(100));
    EXPECT_EQ(f.status(), move.status);
    EXPECT_TRUE(f.shows(move.variable)) << ::testing::PrintToString(f.moment());
  }
  EXPECT_EQ(f.brick().variable(3), 1) << "the whole brick went back";

  f.press("Shift+F5");
  EXPECT_EQ(f.status(), "Stopped at 1.250 s: every task stopped");
  EXPECT_EQ(f.editor().Text.pausedLine(), 0);
  EXPECT_EQ(f.brick().runningTasks(), 0);
  EXPECT_FALSE(f.editor().DebugTimer.enabled()) << "nothing is asked of the brick any more";
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

TEST(EditorDebug, TheButtonsDoWhatTheKeysDo) {
  DebugFixture f;
  f.toolkit.click("StepButton");  // Step with nothing debugged begins before the first line
  EXPECT_EQ(f.status(), "Paused at line 2 of task 0 at 0.000 s");
  f.toolkit.click("StepButton");
  f.toolkit.click("StepButton");  // over the wait: the clock moves with it
  EXPECT_EQ(f.status(), "Paused at line 4 of task 0 at 1.250 s");
  f.toolkit.click("StepBackButton");
  EXPECT_EQ(f.status(), "Paused at line 3 of task 0 at 0.000 s");
  f.toolkit.click("ContinueButton");
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.status(), "The run ended at 1.250 s");
  f.toolkit.click("ContinueBackButton");
  EXPECT_EQ(f.status(), "Paused at line 2 of task 0 at 0.000 s") << "no breakpoint: the start";
  f.toolkit.click("DebugButton");  // afresh, with no breakpoint: it runs to the end
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.status(), "The run ended at 1.250 s");
  f.toolkit.click("StopButton");
  EXPECT_EQ(f.status(), "Stopped at 1.250 s: every task stopped");
}

TEST(EditorDebug, BreakpointsByTheMarginMoveWithTheirLinesAndTakeConditions) {
  DebugFixture f;
  f.toolkit.window("Editor").clickMargin("Text", 1);  // a task's heading runs nothing
  EXPECT_EQ(f.editor().Text.breakpoints(), (std::vector<ui::LineFlag>{{2, false}}));
  EXPECT_EQ(f.status(), "Breakpoint on line 2.");
  f.toolkit.type("Text", std::string("# set up\n") + kText, {2, 1});
  EXPECT_EQ(f.editor().Text.breakpoints(), (std::vector<ui::LineFlag>{{3, false}}))
      << "moved with its line";
  f.toolkit.window("Editor").clickMargin("Text", 3);
  EXPECT_TRUE(f.editor().Text.breakpoints().empty());
  EXPECT_EQ(f.status(), "The breakpoint on line 3 is cleared.");

  f.toolkit.moveCursor("Text", {6, 1});
  f.toolkit.typeInto("ConditionText", "vra 3 > 4");
  f.toolkit.click("SetConditionButton");
  EXPECT_TRUE(f.editor().Text.breakpoints().empty()) << "a faulty condition sets nothing";
  EXPECT_NE(f.status().find("no breakpoint was set"), std::string::npos) << f.status();
  EXPECT_NE(f.status().find("vra"), std::string::npos) << f.status();

  // On line 6 (var 3 += 2), stopping only once var 3 is past 4: never in this run.
  f.toolkit.typeInto("ConditionText", "var 3 > 4");
  f.toolkit.enter("ConditionText");
  EXPECT_EQ(f.editor().Text.breakpoints(), (std::vector<ui::LineFlag>{{6, true}}));
  EXPECT_EQ(f.status(), "Breakpoint on line 6: the run pauses there where var 3 > 4.");
  f.press("F5");
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.status(), "The run ended at 1.250 s");
  f.press("Shift+F5");
  f.toolkit.typeInto("ConditionText", "var 3 = 1");
  f.toolkit.click("SetConditionButton");
  f.press("F5");
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.status(), "Paused at line 6 of task 0 at 1.250 s");
}

TEST(EditorDebug, AVariableTakesANumberTypedWhilePausedAndRefusesAnythingElse) {
  DebugFixture f;
  f.pausedAtLine5();
  f.toolkit.click("SetValueButton");
  EXPECT_EQ(f.status(), "Choose a variable in the list of the run first: the value goes to it.");
  const auto row = std::ranges::find(f.moment(), std::string("var 3 = 1"));
  ASSERT_NE(row, f.moment().end());
  const auto index = static_cast<std::size_t>(row - f.moment().begin());
  f.press("Ctrl+F10");
  f.press("F10");  // the status says where the run stands again
  f.toolkit.activate("Moment", index);
  EXPECT_EQ(f.editor().ValueText.text(), "1");
  EXPECT_EQ(f.editor().component<ui::Label>("ValueLabel").text(), "var 3 =");
  EXPECT_EQ(f.status(), "Paused at line 5 of task 0 at 1.250 s") << "still says where it stands";

  for (const char* typed : {"abc", "40000", "2.5"}) {
    SCOPED_TRACE(typed);
    f.toolkit.typeInto("ValueText", typed);
    f.toolkit.click("SetValueButton");
    EXPECT_NE(f.status().find("is no value var 3 can take"), std::string::npos) << f.status();
    EXPECT_EQ(f.brick().variable(3), 1) << "it keeps its value";
  }
  f.toolkit.typeInto("ValueText", "7");
  f.toolkit.enter("ValueText");
  EXPECT_EQ(f.brick().variable(3), 7);
  EXPECT_TRUE(f.shows("var 3 = 7 (changed)"));
  f.press("F10");
  EXPECT_TRUE(f.shows("var 3 = 9 (changed)")) << "Step went on with what was set";
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

// The panel's timeline takes the whole brick to a moment through the control, as any other view
// may: the editor shows that moment's line and values.
TEST(EditorDebug, AMomentChosenElsewhereIsShownInTheText) {
  DebugFixture f;
  f.pausedAtLine5();
  auto elsewhere = brick::SpiritDebugger::of(f.main.Spirit1);
  ASSERT_TRUE(elsewhere);
  elsewhere->GoTo(elsewhere->Begun() + 500);
  f.toolkit.advance(milliseconds(100));
  EXPECT_EQ(f.status(), "Paused at line 3 of task 0 at 0.500 s");
  EXPECT_EQ(f.editor().Text.pausedLine(), 3);
  EXPECT_TRUE(f.shows("Output A: off, forward (changed)"));
  f.press("F10");  // on from there, as the run went the first time
  EXPECT_EQ(f.status(), "Paused at line 4 of task 0 at 1.250 s");
}

// Each fault or refusal ends in a state the status names, with no task left running unseen.
struct FaultCase {
  const char* name;
  std::function<void(DebugFixture&)> act;  // while paused at line 5
  const char* status;
  bool held;  // the debugger still holds the run after it
};
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorDebugFault : public testing::TestWithParam<FaultCase> {};

TEST_P(EditorDebugFault, EndsInAStateTheStatusNames) {
  DebugFixture f;
  f.pausedAtLine5();
  GetParam().act(f);
  EXPECT_EQ(f.status(), GetParam().status);
  EXPECT_EQ(f.editor().debugging().held(), GetParam().held);
  if (!GetParam().held) {
    EXPECT_EQ(f.brick().runningTasks(), 0);
    EXPECT_EQ(f.editor().Text.pausedLine(), 0);
  }
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDebugFault,
    testing::Values(
        FaultCase{"TheTextEdited",
                  [](DebugFixture& f) {
                    f.toolkit.type("Text", std::string(kText) + "  on B\n", {7, 7});
                  },
                  "The text changed, so the run was stopped at 1.250 s: Debug runs the text as it "
                  "is now",
                  false},
        FaultCase{"TheEditorClosed",
                  [](DebugFixture& f) {
                    f.toolkit.closeWindow("Editor");
                    f.toolkit.answer(1);  // the text's changes let go
                  },
                  "The editor was closed, so the run was stopped at 1.250 s", false},
        FaultCase{"TheBrickSwitchedOff",
                  [](DebugFixture& f) {
                    f.brick().switchPower(false);
                    f.toolkit.advance(milliseconds(100));
                  },
                  "The brick was switched off: the run ended at 1.250 s", true},
        FaultCase{"DebugOnAFaultyText",
                  [](DebugFixture& f) {
                    f.toolkit.type("Text", "repaet 5 times\n  on A\n", {1, 1});
                    f.press("F5");
                  },
                  "1 fault found: nothing was sent, nothing runs.", false},
        FaultCase{"StepBackWithNothingDebugged",
                  [](DebugFixture& f) {
                    f.press("Shift+F5");
                    f.press("Ctrl+F10");
                  },
                  "No program is being debugged: Debug (F5) starts one.", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The main window's examples, put in the text by "Start from" as the panel shows them, debug as
// they stand there.
TEST(EditorDebug, EveryExampleDebugsFromItsText) {
  DebugFixture f;
  for (const char* example : {"Example1", "Example2", "Example3", "Example4"}) {
    SCOPED_TRACE(example);
    f.toolkit.click(example);
    if (!f.toolkit.questions().empty()) f.toolkit.answer(1);  // the typed text let go
    f.toolkit.moveCursor("Text", {2, 1});                     // Task 0: the next line runs
    f.press("F9");
    f.press("F5");
    f.toolkit.advance(milliseconds(100));
    EXPECT_EQ(f.status(), "Paused at line 3 of task 0 at 0.000 s");
    EXPECT_EQ(f.editor().Text.pausedLine(), 3);
    f.press("F10");
    EXPECT_EQ(f.editor().Text.pausedLine(), 4);
    f.press("Shift+F5");
  }
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

TEST(EditorDebug, RunWhileHeldEndsTheDebuggedRunFirst) {
  DebugFixture f;
  f.pausedAtLine5();
  f.toolkit.click("RunButton");
  EXPECT_FALSE(f.editor().debugging().held());
  EXPECT_EQ(f.editor().Text.pausedLine(), 0);
  EXPECT_EQ(f.status(), "Task 0 of program 3 runs.");
  EXPECT_TRUE(f.brick().taskRunning(0)) << "run as Run runs it, from its start";
  f.toolkit.advance(milliseconds(2000));
  EXPECT_EQ(f.brick().variable(3), 3);
}

TEST(EditorDebug, ADownloadUnderWayStartsNothing) {
  DebugFixture f;
  f.main.Spirit1.OpenLink();
  f.main.Spirit1.OpenTaskBlock(0);  // another's download, half sent
  f.toolkit.click("DebugButton");
  EXPECT_NE(f.status().find("A download is under way"), std::string::npos) << f.status();
  EXPECT_FALSE(f.editor().debugging().held());
  EXPECT_FALSE(f.editor().DebugTimer.enabled());
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

TEST(EditorDebug, AnotherControlIsSentNothing) {
  EditorFixture f;
  f.toolkit.type("Text", kText, {1, 1});
  const std::size_t before = f.brick->calls.size();
  f.toolkit.click("DebugButton");
  EXPECT_EQ(f.editor().Status.text(),
            "Debug needs the simulated brick: the brick control this window hosts has no "
            "debugger, so nothing was sent to it.");
  EXPECT_EQ(f.brick->calls.size(), before);
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

}  // namespace
}  // namespace kel::editor::test
