// Calls in the wrong place or with arguments the brick does not have: each is refused with a
// sentence that names the fault, and the brick stays exactly as it was.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/language.h"
#include "tests/simulator/sim_test_support.h"
#include "tests/support/english_words.h"

namespace kel::sim::test {
namespace {

// All of the brick a misuse could disturb.
struct Snapshot {
  // One letter per output, in the order 0, 1, 2. A capital means on and a small letter off, so fFf
  // is output 1 on alone.
  std::string outputs;
  std::array<std::int16_t, 32> variables{};
  std::array<std::int16_t, 3> inputs{};
  std::uint64_t downloaded = 0;  // bit 10 p + t
  int program = 0;
  std::uint16_t running = 0;
  bool powered = false, linkOpen = false;
  // Compares every member, so a field added here takes part at once. snapshot() has to fill it
  // too, or it holds its default on both sides and never shows a difference.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// One call to be refused, with what leads up to it. The test sends the calls in before on top of
// SetUp, which has opened the link already, so no case has to open it again.
struct MisuseCase {
  const char* name;
  std::vector<Call> before;  // accepted calls that lead up to the misuse
  Call misuse;
  // Matched as a substring, so a row may give the whole sentence or just the part that tells its
  // fault from the others.
  const char* says;  // part of the description
};
// GoogleTest finds this function through the namespace of its argument and then prints a case by
// its name. It has to stay in the namespace of MisuseCase; otherwise a failure shows the struct as
// raw bytes.
void PrintTo(const MisuseCase& c, std::ostream* out) {
  *out << c.name;
}

// Operands are a kind and a value: 0 for a variable, 2 for a constant, 9 for a sensor. A condition
// takes five numbers: left kind and value, relation, right kind and value. So 2, 1, 2, 2, 1
// compares the constant 1 with the constant 1 by relation 2. Several range rows use the first
// number past the end, such as variable 32, sensor 3, program 5, task 10 and slope 32.
const MisuseCase kMisuse[] = {
    // Blocks that do not nest.
    {"CloseWhileWithoutOpen",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::CloseWhileBlock, {}},
     "CloseWhileBlock without an open WHILE block."},
    {"CloseRepeatWithoutOpen",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::CloseRepeatBlock, {}},
     "CloseRepeatBlock without an open REPEAT block."},
    {"CloseIfWithoutOpen",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::CloseIfBlock, {}},
     "CloseIfBlock without an open IF block."},
    {"CloseWhileClosesARepeat",
     {{op::OpenTaskBlock, {I2(0)}}, {op::OpenRepeatBlock, {I2(2), I2(3)}}},
     {op::CloseWhileBlock, {}},
     "does not match the open REPEAT block"},
    {"CloseIfClosesAWhile",
     {{op::OpenTaskBlock, {I2(0)}},
      {op::OpenIfBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}},
      {op::OpenWhileBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}}},
     {op::CloseIfBlock, {}},
     "does not match the open WHILE block"},
    {"ElseOutsideAnIf",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::OpenElseBranch, {}},
     "only allowed inside an IF block"},
    {"ElseInsideAWhileInsideAnIf",
     {{op::OpenTaskBlock, {I2(0)}},
      {op::OpenIfBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}},
      {op::OpenWhileBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}}},
     {op::OpenElseBranch, {}},
     "only allowed inside an IF block"},
    {"SecondElse",
     {{op::OpenTaskBlock, {I2(0)}},
      {op::OpenIfBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}},
      {op::OpenElseBranch, {}}},
     {op::OpenElseBranch, {}},
     "has its ELSE branch already"},
    {"TaskBlockInATaskBlock",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::OpenTaskBlock, {I2(1)}},
     "OpenTaskBlock is not allowed while task block 0 is still open."},
    {"CloseTaskWithABlockOpen",
     {{op::OpenTaskBlock, {I2(0)}}, {op::OpenWhileBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}}},
     {op::CloseTaskBlock, {}},
     "CloseTaskBlock while a WHILE block is still open."},
    {"CloseTaskWithoutOpen",
     {},
     {op::CloseTaskBlock, {}},
     "CloseTaskBlock without an open task block."},
    // Operations that belong inside a task block, outside one.
    {"WhileOutsideATask",
     {},
     {op::OpenWhileBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}},
     "OpenWhileBlock is only allowed inside a task block."},
    {"RepeatOutsideATask",
     {},
     {op::OpenRepeatBlock, {I2(2), I2(1)}},
     "OpenRepeatBlock is only allowed inside a task block."},
    {"IfOutsideATask",
     {},
     {op::OpenIfBlock, {I2(2), I2(1), I2(2), I2(2), I2(1)}},
     "OpenIfBlock is only allowed inside a task block."},
    {"CloseWhileOutsideATask", {}, {op::CloseWhileBlock, {}}, "only allowed inside a task block"},
    {"ElseOutsideATask", {}, {op::OpenElseBranch, {}}, "only allowed inside a task block"},
    {"DelayOutsideATask",
     {},
     {op::Delay, {I2(2), I2(100)}},
     "Delay is only allowed inside a task block."},
    // Program commands while a download is being described.
    {"SelectProgramInATask",
     {{op::OpenTaskBlock, {I2(4)}}},
     {op::SelectProgram, {I2(1)}},
     "SelectProgram is not allowed while task block 4 is open."},
    {"RunTaskInATask",
     {{op::OpenTaskBlock, {I2(4)}}},
     {op::RunTask, {I2(0)}},
     "RunTask is not allowed while task block 4 is open."},
    // Arguments the brick does not have, each named; directly and while recording.
    {"BadOutput", {}, {op::SwitchOn, {Str("01x")}}, "names 'x', which is not an output"},
    {"OutputThree", {}, {op::SwitchOff, {Str("3")}}, "names '3'"},
    {"OutputSpace", {}, {op::SetDirectionA, {Str("0 1")}}, "names U+0020"},
    {"BadOutputRecorded",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::SetDirectionB, {Str("2a")}},
     "names 'a'"},
    {"OperandKind", {}, {op::SetVariable, {I2(0), I2(5), I2(1)}}, "Operand kind 5 is not known"},
    {"OperandKindRecorded",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::Delay, {I2(1), I2(10)}},
     "Operand kind 1 is not known"},
    {"VariableIndex",
     {},
     {op::SetVariable, {I2(32), I2(2), I2(1)}},
     "Variable 32 does not exist: variables are numbered 0 to 31."},
    {"VariableOperand", {}, {op::ReadValue, {I2(0), I2(-1)}}, "Variable -1 does not exist"},
    {"SensorOperand",
     {},
     {op::ReadValue, {I2(9), I2(3)}},
     "Sensor 3 does not exist: sensors are numbered 0 to 2."},
    {"SensorIndex", {}, {op::SetupSensor, {I2(3), I2(1)}}, "Sensor 3 does not exist"},
    {"Relation",
     {{op::OpenTaskBlock, {I2(0)}}},
     {op::OpenIfBlock, {I2(2), I2(1), I2(4), I2(2), I2(1)}},
     "Relation 4 is not known"},
    {"Program",
     {},
     {op::SelectProgram, {I2(5)}},
     "Program 5 does not exist: programs are numbered 0 to 4."},
    {"Task", {}, {op::OpenTaskBlock, {I2(10)}}, "Task 10 does not exist"},
    {"NegativeTask", {}, {op::RunTask, {I2(-1)}}, "Task -1 does not exist"},
    {"SensorKind",
     {},
     {op::SetupSensor, {I2(0), I2(2)}},
     "Sensor kind 2 is not available: use 0 (none), 1 (touch) or 3 (light)."},
    {"SensorMode",
     {},
     {op::SetupSensorMode, {I2(0), I2(5), I2(0)}},
     "Sensor mode 5 is not available"},
    {"SensorSlope",
     {},
     {op::SetupSensorMode, {I2(0), I2(1), I2(32)}},
     "Sensor mode parameter 32 is out of range 0 to 31."},
    {"NotDownloaded", {}, {op::RunTask, {I2(7)}}, "Task 7 of program 0 has not been downloaded."},
};

class MisuseTest : public ControlFixture, public ::testing::WithParamInterface<MisuseCase> {
 protected:
  // A brick with something going on: a variable set, an output on, task 0 of program 0 running.
  void SetUp() override {
    // Commands outside the task block act at once; those inside are only recorded. The loop
    // compares constant 0 with constant 0 by relation 2, which holds, and waits 100 hundredths of
    // a second each round. Task 0 therefore never ends by itself and is still running when the
    // misuse comes.
    send({{op::OpenLink, {}},
          {op::SetVariable, {I2(4), I2(2), I2(99)}},
          {op::SwitchOn, {Str("1")}},
          {op::OpenTaskBlock, {I2(0)}},
          {op::OpenWhileBlock, {I2(2), I2(0), I2(2), I2(2), I2(0)}},
          {op::Delay, {I2(2), I2(100)}},
          {op::CloseWhileBlock, {}},
          {op::CloseTaskBlock, {}},
          {op::RunTask, {I2(0)}}});
  }

  Snapshot snapshot() {
    Snapshot s;
    s.outputs = outputs();
    for (int i = 0; i < 32; ++i) s.variables[static_cast<std::size_t>(i)] = brick().variable(i);
    for (int i = 0; i < 3; ++i) s.inputs[static_cast<std::size_t>(i)] = brick().inputValue(i);
    for (int p = 0; p < 5; ++p) {
      for (int t = 0; t < 10; ++t) {
        // The one has to be 64 bits wide: the highest shift is 10 * 4 + 9 = 49, for task 9 of
        // program 4, which is past the width of an int.
        if (brick().downloaded(p, t)) s.downloaded |= std::uint64_t{1} << (10 * p + t);
      }
    }
    s.program = brick().selectedProgram();
    s.running = brick().runningTasks();
    s.powered = brick().powered();
    s.linkOpen = brick().linkOpen();
    return s;
  }
};

TEST_P(MisuseTest, IsRefusedWithADescriptionAndChangesNothing) {
  const MisuseCase& c = GetParam();
  send(c.before);
  // Taken after the lead-up calls, so the refused call is all that happens between the two
  // snapshots.
  const Snapshot before = snapshot();
  EXPECT_THAT(refused(c.misuse.member, c.misuse.args), ::testing::HasSubstr(c.says));
  // This also catches a command carried out in part. The list 01x names two good outputs before
  // the bad one; switching output 0 on before reaching the x would turn fFf into FFf.
  EXPECT_TRUE(snapshot() == before);

  // Whatever was being recorded is dropped, so a fresh download goes through and the old task 0
  // keeps running until it is replaced.
  EXPECT_EQ(brick().runningTasks(), 1u);
  // The snapshot does not hold whether a task block is open, so this download tests it: with a
  // block left open, OpenTaskBlock would be refused. Closing only stores task 1, so output 2 stays
  // off until RunTask. Output 1 is on from SetUp, which gives fFf and then fFF.
  send({{op::OpenTaskBlock, {I2(1)}}, {op::SwitchOn, {Str("2")}}, {op::CloseTaskBlock, {}}});
  EXPECT_EQ(outputs(), "fFf");
  send({{op::RunTask, {I2(1)}}});
  EXPECT_EQ(outputs(), "fFF");
}

// The control says each refusal in the user's language: German words only, around the calls'
// and the blocks' names.
TEST_P(MisuseTest, IsRefusedInGermanInGerman) {
  const text::LanguageScope german("de");
  const MisuseCase& c = GetParam();
  send(c.before);
  const std::string said = refused(c.misuse.member, c.misuse.args);
  EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr(c.says)));
  EXPECT_EQ(kel::testing::englishWordsIn(said), std::vector<std::string>{}) << said;
}

INSTANTIATE_TEST_SUITE_P(Misuse, MisuseTest, ::testing::ValuesIn(kMisuse),
                         [](const auto& info) { return std::string(info.param.name); });

using RecordingFixture = ControlFixture;

TEST_F(RecordingFixture, CommandsInATaskBlockAreRecordedNotCarriedOut) {
  send({{op::OpenLink, {}},
        {op::OpenTaskBlock, {I2(0)}},
        {op::SwitchOn, {Str("012")}},
        {op::SetVariable, {I2(0), I2(2), I2(8)}},
        {op::SetupSensor, {I2(0), I2(1)}}});
  EXPECT_EQ(outputs(), "fff");
  EXPECT_EQ(brick().variable(0), 0);
  EXPECT_EQ(brick().state().input(0).kind(), SensorKind::none);
  // ReadValue and the link are not part of a task: they answer at once.
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(1023));
  // Closing hands the task over, and RunTask carries out all three commands at once. There is no
  // Delay among them, so their effects show without the clock being moved.
  send({{op::CloseTaskBlock, {}}, {op::RunTask, {I2(0)}}});
  EXPECT_EQ(outputs(), "FFF");
  EXPECT_EQ(brick().variable(0), 8);
  EXPECT_EQ(brick().state().input(0).kind(), SensorKind::touch);
}

TEST_F(RecordingFixture, AnEmptyOutputListNamesNoOutput) {
  ok(op::OpenLink);
  EXPECT_EQ(ok(op::SwitchOn, {Str("")}), com::Variant::boolean(true));
  EXPECT_EQ(outputs(), "fff");
  // Each character names an output by itself and the order does not matter: 2, 0, 0, 2 comes to
  // outputs 0 and 2, and output 1 stays off.
  EXPECT_EQ(ok(op::SwitchOn, {Str("2002")}), com::Variant::boolean(true));  // repeats are fine
  EXPECT_EQ(outputs(), "FfF");
}

}  // namespace
}  // namespace kel::sim::test
