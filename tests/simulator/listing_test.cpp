// The program text the panel shows: each example exactly as the brick holds it, the command a
// running task is at, and the variables a program uses.
#include "engine/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_text.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// Checks the text form of programs: example calls go to the control, and the listing of the task
// the brick then holds is compared with text written out by hand. ListingCase pairs the calls with
// the expected text, and one parameterised test runs the whole table. Forms the examples lack are
// checked by calling the text functions directly. The last fixture runs an example and follows its
// current line while virtual time is moved on by hand.
struct ListingCase {
  const char* name;
  const std::vector<Call>* calls;
  const char* text;
};

const ListingCase kListings[] = {
    {"Linear", &kLinear,
     "forward A B C\n"
     "on A B C\n"
     "wait 5.00 s\n"
     "off A B C\n"
     "forward A\n"
     "reverse C\n"
     "on A C\n"
     "wait 10.00 s\n"
     "off A C\n"},
    {"While", &kWhile,
     "forward A B C\n"
     "var 3 = 1\n"
     "while var 3 < 11\n"
     "  on A B C\n"
     "  wait 0.50 s\n"
     "  off A C\n"
     "  wait 0.50 s\n"
     "  var 3 += 1\n"},
    {"Loop", &kLoop,
     "forward A B C\n"
     "repeat 5 times\n"
     "  on A B C\n"
     "  wait 0.50 s\n"
     "  off A C\n"
     "  wait 0.50 s\n"},
    {"IfThenElse", &kIfThenElse,
     "input 1 is touch\n"
     "input 2 is light\n"
     "input 3 is touch\n"
     "input 1 mode boolean\n"
     "input 2 mode percent, slope 30\n"
     "input 3 mode boolean\n"
     "forward A C\n"
     "if input 1 = 1\n"
     "  on A\n"
     "else\n"
     "  on C\n"
     "wait 5.00 s\n"
     "off A C\n"},
};

class ListingTest : public ControlFixture, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, TheExampleReadsInTheBricksOwnTerms) {
  send(*GetParam().calls);
  const auto code = brick().taskCode(3, 0);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(listingText(code->listing), GetParam().text);
  // Every instruction belongs to a line, so a running task is always somewhere in the text.
  ASSERT_EQ(code->listing.lineOf.size(), code->code.size());
  // Each entry is an index into the lines, counted from zero; the six lines of the Loop text allow
  // 0 to 5.
  for (const auto line : code->listing.lineOf) EXPECT_LT(line, code->listing.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Examples, ListingTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

// Inputs are stored from zero but shown from one, so sensor 2 reads as input 3, while variables
// keep their number. Output sets are bit masks with A lowest: 0b011 gives A B. Delays are
// hundredths of a second, so 5 reads 0.05 s and a variable delay shows the division instead.
TEST(CommandText, NamesOperandsAndCommandsThatTheExamplesDoNotUse) {
  const struct {
    Instruction command;
    const char* text;
  } cases[] = {
      {{.op = Opcode::switchOff, .index = 0}, "off none"},
      {{.op = Opcode::setReverse, .index = 0b011}, "reverse A B"},
      {{.op = Opcode::setVariable, .index = 31, .value = {OperandKind::sensor, 2}},
       "var 31 = input 3"},
      {{.op = Opcode::addToVariable, .index = 0, .value = {OperandKind::constant, -4}},
       "var 0 += -4"},
      {{.op = Opcode::setupSensor, .index = 2, .code = 0}, "input 3 is none"},
      {{.op = Opcode::setupSensorMode, .index = 0, .code = 2}, "input 1 mode transition count"},
      {{.op = Opcode::setupSensorMode, .index = 1, .code = 3, .slope = 7},
       "input 2 mode pulse count, slope 7"},
      {{.op = Opcode::delay, .value = {OperandKind::constant, 5}}, "wait 0.05 s"},
      {{.op = Opcode::delay, .value = {OperandKind::constant, -250}}, "wait -2.50 s"},
      {{.op = Opcode::delay, .value = {OperandKind::variable, 4}}, "wait var 4 / 100 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(commandText(c.command), c.text);
  }
  EXPECT_EQ(
      conditionText({{OperandKind::sensor, 0}, Relation::notEqual, {OperandKind::variable, 2}}),
      "input 1 != var 2");
  EXPECT_EQ(
      conditionText({{OperandKind::constant, 3}, Relation::greater, {OperandKind::constant, 2}}),
      "3 > 2");
  EXPECT_EQ(repeatText({OperandKind::constant, 1}), "repeat 1 time");
  EXPECT_EQ(repeatText({OperandKind::variable, 9}), "repeat var 9 times");
}

using ProgramListingTest = ControlFixture;

TEST_F(ProgramListingTest, NestedBlocksIndentAndElseSitsWithItsIfAndAnEmptyBranchHoldsNothing) {
  send({{op::OpenLink, {}},
        {op::OpenTaskBlock, {I2(1)}},
        {op::OpenRepeatBlock, {I2(0), I2(2)}},
        {op::OpenIfBlock, {I2(0), I2(1), I2(0), I2(2), I2(0)}},
        {op::OpenWhileBlock, {I2(9), I2(1), I2(3), I2(2), I2(5)}},
        {op::SwitchOn, {Str("1")}},
        {op::CloseWhileBlock, {}},
        {op::OpenElseBranch, {}},
        {op::CloseIfBlock, {}},
        {op::CloseRepeatBlock, {}},
        {op::SwitchOff, {Str("1")}},
        {op::CloseTaskBlock, {}}});
  EXPECT_EQ(listingText(brick().taskCode(0, 1)->listing),
            "repeat var 2 times\n"
            "  if var 1 > 0\n"
            "    while input 2 != 5\n"
            "      on B\n"
            "  else\n"
            "    nothing\n"
            "off B\n");
}

// Another program may send a block with no command in it: the listing writes "nothing" there, as
// the language writes an empty block, and every command keeps its own line.
TEST_F(ProgramListingTest, EveryEmptyBlockReadsNothingAndTheCommandsKeepTheirLines) {
  send({{op::OpenLink, {}},
        {op::OpenTaskBlock, {I2(0)}},
        {op::OpenWhileBlock, {I2(9), I2(0), I2(2), I2(2), I2(0)}},
        {op::CloseWhileBlock, {}},
        {op::OpenRepeatBlock, {I2(2), I2(3)}},
        {op::OpenIfBlock, {I2(0), I2(1), I2(0), I2(2), I2(0)}},
        {op::OpenElseBranch, {}},
        {op::CloseIfBlock, {}},
        {op::CloseRepeatBlock, {}},
        {op::SwitchOn, {Str("0")}},
        {op::CloseTaskBlock, {}}});
  const Listing& listing = brick().taskCode(0, 0)->listing;
  EXPECT_EQ(listingText(listing),
            "while input 1 = 0\n"
            "  nothing\n"
            "repeat 3 times\n"
            "  if var 1 > 0\n"
            "    nothing\n"
            "  else\n"
            "    nothing\n"
            "on A\n");
  // The code: the while's test and jump, the repeat's start and next, the if's test, the else's
  // jump, the repeat's jump back, then "on A".
  ASSERT_EQ(listing.lineOf.size(), 8u);
  EXPECT_EQ(listing.lineAt(7), 7u);
  EXPECT_EQ(listing.lineAt(5), 5u);
}

// Where a running task is, as the listing marks it.
class RunningTaskTest : public ControlFixture {
 protected:
  // Turns the running task's instruction position into a line index counted from zero, or nothing
  // while it does not run. The code is looked up in program 3, so this fits only tests that run
  // task 0 of that program.
  std::optional<std::size_t> line() {
    const auto at = brick().taskPosition(0);
    if (!at) return std::nullopt;
    return brick().taskCode(3, 0)->listing.lineAt(*at);
  }
};

TEST_F(RunningTaskTest, ALoopIsMarkedAtTheWaitItStandsIn) {
  send(kLoop);
  EXPECT_EQ(line(), std::nullopt) << "a downloaded task that does not run is nowhere";
  ok(op::RunTask, {I2(0)});
  const VirtualTime start = brick().now();
  const struct {
    int ms;
    std::optional<std::size_t> line;
  } moments[] = {{0, 3}, {499, 3}, {500, 5}, {999, 5}, {1000, 3}, {4500, 5}, {5000, std::nullopt}};
  for (const auto& moment : moments) {
    SCOPED_TRACE(std::to_string(moment.ms) + " ms");
    brick().advanceTo(start + VirtualTime(moment.ms));
    EXPECT_EQ(line(), moment.line);
  }
}

}  // namespace
}  // namespace kel::sim::test
