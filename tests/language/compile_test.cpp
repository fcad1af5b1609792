// What texts become: every command form with the exact calls and values, the layout a text may
// have (headings, comments, CRLF, tabs, empty blocks), and the line each call belongs to.
#include "language/compile.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/language/language_test_support.h"

namespace kel::language::test {
namespace {

// A table of texts, each paired with the trace it must leave, drives one parameterized test:
// compile runs, then callsText and diagnosticsText flatten the result into strings that gtest can
// show as a diff. The tests after the table look at what such a trace hides: the chosen program
// and task slots, the line that each call is attributed to, and the rules for a line compiled
// alone. The last two pin the wording of a single call and of a single diagnostic, which the
// string comparisons elsewhere lean on.
struct TextCase {
  const char* name;
  const char* text;
  // Owned, not a pointer like the other two: inTask0 returns a temporary string, and a pointer
  // into it would dangle as soon as the row was built. Rows that bring their own headings spell
  // out the framing calls instead of using inTask0.
  std::string calls;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextCase.
// It keeps a failure message down to the row's name instead of a dump of the struct.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class CompileTest : public ::testing::TestWithParam<TextCase> {};

// Both comparisons are EXPECT, so a row that fails to compile shows its diagnostics as well as the
// calls that went missing.
TEST_P(CompileTest, BecomesTheseCalls) {
  // The text is a plain C string here and ends at its first NUL; a row with a NUL inside would be
  // cut short without notice.
  const Compiled compiled = compile(GetParam().text);
  EXPECT_EQ(diagnosticsText(compiled), "");
  EXPECT_EQ(callsText(compiled), GetParam().calls);
}

// clang-format off
const TextCase kTexts[] = {
    {"OutputsByLetterInAnyOrder", "on C A\noff none\nforward B\nreverse a b c\n",
     inTask0("SwitchOn(\"02\")\nSwitchOff(\"\")\nSetDirectionA(\"1\")\nSetDirectionB(\"012\")\n")},
    {"WaitsInSecondsAndByValue",
     "wait 0.50 s\nwait 5 s\nwait 0.5 s\nwait 0 s\nwait 327.67 s\nwait var 4 / 100 s\n"
     "wait input 2 / 100 s\nwait 7 / 100 s\n",
     inTask0("Delay(2, 50)\nDelay(2, 500)\nDelay(2, 50)\nDelay(2, 0)\nDelay(2, 32767)\n"
             "Delay(0, 4)\nDelay(9, 1)\nDelay(2, 7)\n")},
    {"VariablesSetAndAdded", "var 3 = 1\nvar 31 += -4\nvar 0 = input 3\nvar 1 += var 2\n"
                             "var 2 = -32768\n",
     inTask0("SetVariable(3, 2, 1)\nAddToVariable(31, 2, -4)\nSetVariable(0, 9, 2)\n"
             "AddToVariable(1, 0, 2)\nSetVariable(2, 2, -32768)\n")},
    {"SensorKindsAndModes",
     "input 1 is touch\ninput 2 is light\ninput 3 is none\ninput 1 mode boolean\n"
     "input 2 mode percent, slope 30\ninput 3 mode raw\ninput 1 mode transition count\n"
     "input 2 mode pulse count, slope 7\ninput 3 mode percent, slope 31\n",
     inTask0("SetupSensor(0, 1)\nSetupSensor(1, 3)\nSetupSensor(2, 0)\nSetupSensorMode(0, 1, 0)\n"
             "SetupSensorMode(1, 4, 30)\nSetupSensorMode(2, 0, 0)\nSetupSensorMode(0, 2, 0)\n"
             "SetupSensorMode(1, 3, 7)\nSetupSensorMode(2, 4, 31)\n")},
    {"ConditionsOnEveryOperandKindAndRelation",
     "while var 3 < 11\n  nothing\nwhile input 1 > var 0\n  nothing\nif 3 = input 3\n  nothing\n"
     "if var 31 != -1\n  nothing\n",
     inTask0("OpenWhileBlock(0, 3, 1, 2, 11)\nCloseWhileBlock()\n"
             "OpenWhileBlock(9, 0, 0, 0, 0)\nCloseWhileBlock()\n"
             "OpenIfBlock(2, 3, 2, 9, 2)\nCloseIfBlock()\n"
             "OpenIfBlock(0, 31, 3, 2, -1)\nCloseIfBlock()\n")},
    {"RepeatCounts", "repeat 5 times\n  nothing\nrepeat 1 time\n  nothing\nrepeat var 9 times\n"
                     "  nothing\nrepeat input 2 times\n  nothing\n",
     inTask0("OpenRepeatBlock(2, 5)\nCloseRepeatBlock()\nOpenRepeatBlock(2, 1)\nCloseRepeatBlock()\n"
             "OpenRepeatBlock(0, 9)\nCloseRepeatBlock()\nOpenRepeatBlock(9, 1)\n"
             "CloseRepeatBlock()\n")},
    {"NestedBlocksCloseInnermostFirst",
     "repeat var 2 times\n  if var 1 > 0\n    while input 2 != 5\n      on B\n  else\n    nothing\noff B\n",
     inTask0("OpenRepeatBlock(0, 2)\nOpenIfBlock(0, 1, 0, 2, 0)\nOpenWhileBlock(9, 1, 3, 2, 5)\n"
             "SwitchOn(\"1\")\nCloseWhileBlock()\nOpenElseBranch()\nCloseIfBlock()\n"
             "CloseRepeatBlock()\nSwitchOff(\"1\")\n")},
    {"AnEmptyBlockOnPurpose", "if input 1 = 1\n  nothing\nelse\n  on A\nwhile input 1 = 0\n  NOTHING\n",
     inTask0("OpenIfBlock(9, 0, 2, 2, 1)\nOpenElseBranch()\nSwitchOn(\"0\")\nCloseIfBlock()\n"
             "OpenWhileBlock(9, 0, 2, 2, 0)\nCloseWhileBlock()\n")},
    {"NothingBesideCommandsSendsNothing", "nothing\nrepeat 2 times\n  on A\n  nothing\n",
     inTask0("OpenRepeatBlock(2, 2)\nSwitchOn(\"0\")\nCloseRepeatBlock()\n")},
    {"ElseWithAnEmptyThenBranch", "if input 1 = 1\n  nothing\nelse\n  on A\n",
     inTask0("OpenIfBlock(9, 0, 2, 2, 1)\nOpenElseBranch()\nSwitchOn(\"0\")\nCloseIfBlock()\n")},
    {"ElseOfTheOuterIf", "if var 0 = 0\n  if var 1 = 1\n    nothing\nelse\n  on A\n",
     inTask0("OpenIfBlock(0, 0, 2, 2, 0)\nOpenIfBlock(0, 1, 2, 2, 1)\nCloseIfBlock()\n"
             "OpenElseBranch()\nSwitchOn(\"0\")\nCloseIfBlock()\n")},
    {"CommentsBlankLinesCrlfAndTabs",
     "# blink\r\n\r\nrepeat 2 times   # twice\r\n\ton A\r\n\r\n\t# still inside\r\n\toff A\r\n",
     inTask0("OpenRepeatBlock(2, 2)\nSwitchOn(\"0\")\nSwitchOff(\"0\")\nCloseRepeatBlock()\n")},
    {"WordsInAnyCase", "REPEAT 2 TIMES\n    On A\nWait 1 S\n",
     inTask0("OpenRepeatBlock(2, 2)\nSwitchOn(\"0\")\nCloseRepeatBlock()\nDelay(2, 100)\n")},
    {"ByteOrderMarkAndNoFinalNewline", "\xEF\xBB\xBFon A",
     inTask0("SwitchOn(\"0\")\n")},
    {"ProgramAndTasksAsTheViewWritesThem",
     "Program 1\nTask 2\n  on A\nTask 0\n  off A\n",
     "OpenLink()\nSelectProgram(1)\nOpenTaskBlock(2)\nSwitchOn(\"0\")\nCloseTaskBlock()\n"
     "OpenTaskBlock(0)\nSwitchOff(\"0\")\nCloseTaskBlock()\n"},
    {"AnEmptyTaskBeforeTheVariablesValues", "Task 1\n  var 6 = 1\nTask 7\nvar 6 = 0\n",
     "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(1)\nSetVariable(6, 2, 1)\nCloseTaskBlock()\n"
     "OpenTaskBlock(7)\nCloseTaskBlock()\n"},
    {"CommandsBeforeTheFirstHeadingAreTask0", "on A\ntask 1\n  on B\n",
     "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSwitchOn(\"0\")\nCloseTaskBlock()\n"
     "OpenTaskBlock(1)\nSwitchOn(\"1\")\nCloseTaskBlock()\n"},
    {"TheViewsVariableValuesSendNothing", "Program 3\nTask 0\n  var 3 = 1\n  var 4 += var 3\nvar 3 = 11\nvar 4 = 0\n",
     "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSetVariable(3, 2, 1)\nAddToVariable(4, 0, 3)\n"
     "CloseTaskBlock()\n"},
    {"TheRunningViewsMarksSendNothing",
     "Task 1 ended at 12.340 s and left outputs A and C on.\n"
     "Program 3\nTask 0 (running)\n  repeat 2 times\n>   on A\n    off A\n> wait 1 s\n",
     inTask0("OpenRepeatBlock(2, 2)\nSwitchOn(\"0\")\nSwitchOff(\"0\")\nCloseRepeatBlock()\n"
             "Delay(2, 100)\n")},
    {"ProgramOnlyWithAnEmptyTask", "program 4\ntask 9\n",
     "OpenLink()\nSelectProgram(4)\nOpenTaskBlock(9)\nCloseTaskBlock()\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, CompileTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A text without a program heading lands in program 3, and one without a task heading in task 0.
// Tasks keep the order of the text and are not sorted: "task 7" before "task 1" gives {7, 1}, so
// firstTask is 7, not the lowest number.
TEST(CompileSlots, TheTextNamesItsProgramAndFirstTask) {
  const struct {
    const char* text;
    int program;
    std::vector<int> tasks;
  } cases[] = {
      {"on A\n", 3, {0}},
      {"program 2\non A\n", 2, {0}},
      {"task 7\n  on A\ntask 1\n", 3, {7, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Compiled compiled = compile(c.text);
    // ASSERT leaves the whole test, not just this round of the loop, so the rows after a text that
    // does not compile are not tried.
    ASSERT_TRUE(compiled.ok()) << diagnosticsText(compiled);
    EXPECT_EQ(compiled.program, c.program);
    EXPECT_EQ(compiled.tasks, c.tasks);
    // front() needs a non-empty list, so each row must name at least one task, the implied task 0
    // included.
    EXPECT_EQ(compiled.firstTask, c.tasks.front());
  }
}

TEST(CallsOfLine, ABlocksLineHoldsItsOpeningAndClosingCall) {
  const Compiled compiled = compile(
      "program 2\n"         // 1
      "task 1\n"            // 2
      "  # blink\n"         // 3
      "  repeat 5 times\n"  // 4
      "    on A B C\n"      // 5
      "  if input 1 = 1\n"  // 6
      "    nothing\n"       // 7
      "  else\n"            // 8
      "    off B\n");       // 9
  ASSERT_TRUE(compiled.ok()) << diagnosticsText(compiled);
  const auto lineText = [&](int line) {
    std::string text;
    for (const Call& call : callsOfLine(compiled, line)) text += callText(call) + " ";
    return text;
  };
  EXPECT_EQ(lineText(1), "OpenLink() SelectProgram(2) ");
  EXPECT_EQ(lineText(2), "OpenTaskBlock(1) CloseTaskBlock() ");
  EXPECT_EQ(lineText(3), "");
  EXPECT_EQ(lineText(4), "OpenRepeatBlock(2, 5) CloseRepeatBlock() ");
  EXPECT_EQ(lineText(5), "SwitchOn(\"012\") ");
  EXPECT_EQ(lineText(6), "OpenIfBlock(9, 0, 2, 2, 1) CloseIfBlock() ");
  EXPECT_EQ(lineText(7), "");
  EXPECT_EQ(lineText(8), "OpenElseBranch() ");
  EXPECT_EQ(lineText(10), "");
}

TEST(CallsOfLine, ATextWithoutHeadingsPutsItsFramingOnItsFirstCommand) {
  const Compiled compiled = compile("\n# start\non A\noff A\n");
  ASSERT_TRUE(compiled.ok());
  std::vector<std::string> first;
  for (const Call& call : callsOfLine(compiled, 3)) first.push_back(callText(call));
  EXPECT_EQ(first, (std::vector<std::string>{"OpenLink()", "SelectProgram(3)", "OpenTaskBlock(0)",
                                             "SwitchOn(\"0\")", "CloseTaskBlock()"}));
  // The second command keeps its own call alone; none of the framing is repeated on it.
  EXPECT_EQ(callsOfLine(compiled, 4).size(), 1u);
}

// A line alone gets no framing: "Task 4" gives its opening and closing call but no OpenLink, and
// "on A" has no task around it. Rules that need the lines above are not applied either, so a lone
// "else" gives its call, while in a whole text it would be a fault. Columns still count the
// indentation: the misspelt word after two spaces is reported at 1:3.
TEST(CompileLine, OneLineOnItsOwnGivesItsCallsOrItsFault) {
  const struct {
    const char* line;
    const char* calls;
    const char* faults;
  } cases[] = {
      {"repeat 5 times", "OpenRepeatBlock(2, 5)\nCloseRepeatBlock()\n", ""},
      {"      on A B C   # deep inside", "SwitchOn(\"012\")\n", ""},
      {"Task 4", "OpenTaskBlock(4)\nCloseTaskBlock()\n", ""},
      {"Program 2\r", "OpenLink()\nSelectProgram(2)\n", ""},
      {"else", "OpenElseBranch()\n", ""},
      {"# nothing", "", ""},
      {"", "", ""},
      {"  repaet 5 times", "", "1:3: unknown command \"repaet\" (did you mean \"repeat\"?)\n"},
      {"on A\non B", "SwitchOn(\"0\")\n", ""},  // only the first line counts
      {" \t on A", "SwitchOn(\"0\")\n", ""},    // the indentation is the text's business
      // A fault of the line's own words or marks leaves it no calls (found by the fuzzer).
      {"> \ton A", "", "1:1: the indentation mixes tabs and spaces: use one of them\n"},
      {"  on A # caf\xE9", "",
       "1:13: invalid UTF-8 (byte 0xE9): a program text is written in UTF-8\n"},
      {"  # caf\xE9", "", "1:8: invalid UTF-8 (byte 0xE9): a program text is written in UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Compiled compiled = compileLine(c.line);
    // Comparing calls and faults together tells an empty line from a faulty one: both have no
    // calls, but just the faulty one has a message.
    EXPECT_EQ(callsText(compiled), c.calls);
    EXPECT_EQ(diagnosticsText(compiled), c.faults);
  }
}

TEST(CallText, WritesEachArgumentKindAsSourceCodeWould) {
  EXPECT_EQ(callText({brick_interface::Op::OpenWhileBlock,
                      {std::int16_t{0}, std::int16_t{3}, std::int16_t{1}, std::int16_t{2},
                       std::int16_t{-11}}}),
            "OpenWhileBlock(0, 3, 1, 2, -11)");
  EXPECT_EQ(callText({brick_interface::Op::SwitchOff, {std::string("")}}), "SwitchOff(\"\")");
  EXPECT_EQ(callText({brick_interface::Op::CloseLink, {}}), "CloseLink()");
}

// Unlike the diagnosticsText helper, this form carries the file name and the word "error". The
// position is given as line, then column.
TEST(DiagnosticText, IsWrittenAsCompilersWriteIt) {
  EXPECT_EQ(diagnosticText("blink.txt", {{4, 7}, "unknown output \"D\""}),
            "blink.txt:4:7: error: unknown output \"D\"");
}

}  // namespace
}  // namespace kel::language::test
