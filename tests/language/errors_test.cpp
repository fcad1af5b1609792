// The faults a text can have, each with its line, column and words, all of a text at once; and
// a faulty text becomes no call at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "language/compile.h"
#include "language/suggestion.h"
#include "platform/text/language.h"
#include "tests/language/language_test_support.h"
#include "tests/support/english_words.h"

namespace kel::language::test {
namespace {

// Each row pairs a faulty text with the complete list of diagnostics it must give, and one
// parameterized test compiles it and compares the two as strings. The tests after the table build
// their texts in loops, because they probe sizes: the capacity of a task, the cap on the number of
// diagnostics, and nesting far deeper than a person would write. The last part leaves the compiler
// aside and calls closestWord directly, the source of the "did you mean" hints.
struct ErrorCase {
  const char* name;
  // A view with its own length, since the row BinaryText has a NUL inside: as a C string it would
  // end after "wait". Its length of 15 is counted by hand, 5 for the first line, 4 for "wait", 3
  // control bytes and 3 for the rest, and has to follow a change of the literal.
  std::string_view text;
  // An exact list, not a sample: a message too many fails the row just as a missing one does.
  const char* diagnostics;  // "LINE:COL: MESSAGE\n" each
};

// Prints the name alone, which matters more here than for valid texts: some rows hold control
// characters or broken UTF-8 that would garble the test log. It has to share the namespace of
// ErrorCase for gtest to find it.
void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class ErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTest, IsReportedWhereItIsAndSendsNothing) {
  const Compiled compiled = compile(GetParam().text);
  EXPECT_EQ(diagnosticsText(compiled), GetParam().diagnostics);
  EXPECT_TRUE(compiled.calls.empty());
  EXPECT_FALSE(compiled.ok());
}

// In German every fault is reported at the same place, in German words only: a sentence or a
// piece of one that the catalog lacks, or that the checker says without looking it up, shows
// as English here.
TEST_P(ErrorTest, IsSaidInGermanAtTheSamePlace) {
  const Compiled english = compile(GetParam().text);
  const text::LanguageScope german("de");
  const Compiled compiled = compile(GetParam().text);
  ASSERT_EQ(compiled.diagnostics.size(), english.diagnostics.size());
  for (std::size_t i = 0; i < compiled.diagnostics.size(); ++i) {
    const Diagnostic& said = compiled.diagnostics[i];
    SCOPED_TRACE(said.message);
    EXPECT_EQ(said.at, english.diagnostics[i].at);
    EXPECT_NE(said.message, english.diagnostics[i].message);
    EXPECT_EQ(kel::testing::englishWordsIn(said.message), std::vector<std::string>{});
  }
}

// clang-format off
const ErrorCase kErrors[] = {
    {"MisspeltCommand", "repaet 5 times\n",
     "1:1: unknown command \"repaet\" (did you mean \"repeat\"?)\n"},
    {"IndentedFirstLine", "  on A\n", "1:1: unexpected indentation: only the line after a block's first line goes deeper\n"},
    {"NoSuggestionForAFarWord", "blorptastic\n", "1:1: unknown command \"blorptastic\"\n"},
    {"CommandMustBeAWord", "5 times\n", "1:1: expected a command but found \"5\"\n"},
    {"UnknownOutput", "on A D\n", "1:6: unknown output \"D\": the outputs are A, B and C\n"},
    {"OutputDigitsAreNotLetters", "on 012\n", "1:4: unknown output \"012\": the outputs are A, B and C\n"},
    {"OutputNamedTwice", "off B B\n", "1:7: output \"B\" is named twice\n"},
    {"NoneStandsAlone", "on A none\n", "1:6: \"none\" stands alone: it names no output\n"},
    {"OutputsMissing", "on\n", "1:3: expected the outputs for \"on\" (A, B, C or none) but found the end of the line\n"},
    {"NumberBeyond16Bits", "var 1 = 32768\n", "1:9: number 32768 is out of range -32768 to 32767\n"},
    {"NegativeBeyond16Bits", "var 1 += -40000\n", "1:10: number -40000 is out of range -32768 to 32767\n"},
    {"HugeNumber", "repeat 99999999999999999999999 times\n", "1:8: number 99999999999999999999999 is out of range -32768 to 32767\n"},
    {"FractionWhereAWholeNumberGoes", "repeat 2.5 times\n", "1:8: expected a whole number but found \"2.5\"\n"},
    {"VariableIndex", "var 32 = 1\n", "1:5: variable 32 does not exist: variables are numbered 0 to 31\n"},
    {"InputIndexCountsFromOne", "input 0 is touch\n", "1:7: input 0 does not exist: inputs are numbered 1 to 3\n"},
    {"InputIndexInACondition", "if input 4 = 1\n", "1:10: input 4 does not exist: inputs are numbered 1 to 3\n"},
    {"SensorKind", "input 1 is tuch\n", "1:12: unknown sensor kind \"tuch\" (did you mean \"touch\"?)\n"},
    {"SensorMode", "input 2 mode pecent\n", "1:14: unknown sensor mode \"pecent\" (did you mean \"percent\"?)\n"},
    {"TwoWordModeCut", "input 2 mode transition\n", "1:24: expected \"count\" but found the end of the line\n"},
    {"InputVerb", "input 1 iz touch\n", "1:9: expected \"is\" or \"mode\" but found \"iz\" (did you mean \"is\"?)\n"},
    {"Slope", "input 2 mode percent, slope 32\n", "1:29: slope 32 is out of range 0 to 31\n"},
    {"SlopeWordMissing", "input 2 mode percent, 30\n", "1:23: expected \"slope\" but found \"30\"\n"},
    {"WaitTooPrecise", "wait 0.505 s\n", "1:6: the brick waits in hundredths of a second: \"0.505\" has more than two decimals\n"},
    {"SecondsNotANumber", "wait 1.2.3 s\n", "1:6: \"1.2.3\" is not a number of seconds\n"},
    {"SecondsEndingInAPoint", "wait 5. s\n", "1:6: \"5.\" is not a number of seconds\n"},
    {"WaitTooLong", "wait 400 s\n", "1:6: a wait of 400 s is out of range: the brick waits -327.68 to 327.67 s\n"},
    {"WaitWithoutUnit", "wait 5\n", "1:7: expected \"s\" but found the end of the line: write \"wait 5 s\"\n"},
    {"WaitInAnotherUnit", "wait 1.5 sec\n", "1:10: expected \"s\" but found \"sec\": write \"wait 1.5 s\"\n"},
    {"WaitWithADecimalComma", "wait 1,5 s\n", "1:6: the language writes a decimal point: \"wait 1.5 s\"\n"},
    {"WaitWithADecimalCommaAndNoUnit", "wait 0,25\n", "1:6: the language writes a decimal point: \"wait 0.25 s\"\n"},
    {"WaitByValueNeedsHundredths", "wait var 3 / 10 s\n", "1:14: expected \"100\" (a wait by a value counts hundredths) but found \"10\"\n"},
    {"WaitByVariableWithoutDivision", "wait var 3 s\n", "1:12: expected \"/ 100 s\" (a wait by a value counts hundredths) but found \"s\"\n"},
    {"DoubleEquals", "while var 3 == 11\n", "1:13: unknown relation \"==\" (did you mean \"=\"?): the brick compares with >, <, = and !=\n"},
    {"NotEqualTheOtherWay", "if var 3 <> 1\n", "1:10: unknown relation \"<>\" (did you mean \"!=\"?): the brick compares with >, <, = and !=\n"},
    {"GreaterOrEqual", "if var 3 >= 1\n", "1:10: unknown relation \">=\": the brick compares with >, <, = and !=; for whole numbers \"if var 3 >= 1\" is \"if var 3 > 0\"\n"},
    {"LessOrEqualTheOtherWayRound", "while 10 =< input 2\n", "1:10: unknown relation \"=<\": the brick compares with >, <, = and !=; for whole numbers \"while 10 =< input 2\" is \"while 9 < input 2\"\n"},
    {"LessOrEqualAtTheEndOfTheNumbers", "while var 1 <= 32767\n", "1:13: unknown relation \"<=\": the brick compares with >, <, = and !=\n"},
    {"GreaterOrEqualOfTwoValues", "if var 1 >= var 2\n", "1:10: unknown relation \">=\": the brick compares with >, <, = and !=; instead of \"if var 1 >= var 2\" write \"if var 1 < var 2\" with \"nothing\" under it, and the lines under its \"else\"\n"},
    {"TwoConditionsJoinedByAnd", "if var 1 > 0 and input 2 = 1\n", "1:14: a condition is one comparison: for \"and\", write \"if input 2 = 1\" on the next line, indented under this one, and the lines for both under it\n"},
    {"TwoConditionsJoinedByOr", "if var 1 > 0 or var 2 > 0\n", "1:14: a condition is one comparison: for \"or\", give this if its lines, then an \"else\" with \"if var 2 > 0\" indented under it and the same lines under that\n"},
    {"AWhileOfTwoConditions", "while var 1 < 5 AND input 1 = 0\n", "1:17: a condition is one comparison: a while tests one, and an \"if input 1 = 0\" indented under it can test the other\n"},
    {"AndWithNothingAfterIt", "if var 1 > 0 and\n", "1:14: a condition is one comparison: for \"and\", write \"if ...\" on the next line, indented under this one, and the lines for both under it\n"},
    {"ASumOfTwoValues", "var 1 = var 2 + 3\n", "1:15: a line sets or adds one value: write \"var 1 = var 2\", then \"var 1 += 3\"\n"},
    {"ADifference", "var 1 = input 1 - 3\n", "1:17: a line sets or adds one value: write \"var 1 = input 1\", then \"var 1 += -3\"\n"},
    {"ADifferenceWithoutASpace", "var 4 += 2 -3\n", "1:12: a line sets or adds one value: write \"var 4 += 2\", then \"var 4 += -3\"\n"},
    {"AVariablePlusAValue", "var 1 = var 1 + var 5\n", "1:15: a line sets or adds one value: write \"var 1 += var 5\"\n"},
    {"AVariableTakenAway", "var 1 = 10 - var 2\n", "1:12: a line sets or adds one value: write \"var 1 = 10\" (the brick adds to a variable, it cannot take var 2 away)\n"},
    {"OfIsOffOrOn", "of A\n", "1:1: unknown command \"of\" (did you mean \"off\" or \"on\"?)\n"},
    {"ConditionCut", "while var 3 <\n", "1:14: expected a number, \"var N\" or \"input N\" but found the end of the line\n"},
    {"RepeatWithoutTimes", "repeat 5\n", "1:9: expected \"times\" but found the end of the line\n"},
    {"TrailingWords", "on A B please\n", "1:8: unknown output \"please\": the outputs are A, B and C\n"},
    {"TrailingAfterRepeat", "repeat 5 times now\n", "1:16: unexpected \"now\" after the command\n"},
    {"StrayCharacter", "on A; off A\n", "1:5: unexpected character ';'\n"},
    {"CharacterBeyondAscii", "wait 5 s \xC2\xB7\n", "1:10: unexpected character \"\xC2\xB7\" (U+00B7)\n"},
    {"ControlCharacter", "on A\x01\n", "1:5: unexpected character U+0001\n"},
    {"SetWithoutSign", "var 3 1\n", "1:7: expected \"=\" or \"+=\" but found \"1\"\n"},
    {"ProgramSlot", "program 5\non A\n", "1:9: program 5 does not exist: programs are numbered 0 to 4\n"},
    {"RunningMisspelt", "task 1 (runing)\n", "1:9: expected \"running\" but found \"runing\"\n"},
    {"MarkerWithTabs", "repeat 2 times\n>\ton A\n", "1:1: the repeat on line 1 holds no command: indent the lines it should repeat under it\n2:1: expected a command but found \">\"\n"},
    {"TaskSlot", "task 10\n", "1:6: task 10 does not exist: tasks are numbered 0 to 9\n"},
    {"TaskTwice", "task 1\n  on A\ntask 1\n  on B\n", "3:1: task 1 is described twice (first on line 1)\n"},
    {"ImplicitTask0AndTask0", "on A\ntask 0\n", "2:1: task 0 is described twice (first on line 1)\n"},
    {"ProgramAfterATask", "on A\nprogram 2\n", "2:1: the program heading must come first, before every task and command\n"},
    {"ProgramTwice", "program 2\nprogram 1\non A\n", "2:1: the program is named twice (first on line 1)\n"},
    {"HeadingInsideABlock", "repeat 2 times\n  task 1\n", "2:3: a task heading cannot stand inside a block: write it at the start of the line\n"},
    {"CommandOutsideEveryTask", "task 1\n  on A\noff A\n", "3:1: this command stands outside every task: indent it under a task heading\n"},
    {"TaskCommandsLevelWithTheHeading", "task 4\non A\n",
     "2:1: this command stands outside every task: indent it under a task heading\n"},
    {"AValueOfAVariableNoTaskUses", "task 4\n  var 1 = 2\nvar 2 = 5\nvar 1 = 0\n",
     "3:1: this command stands outside every task: indent it under a task heading\n"},
    {"ElseWithoutIf", "on A\nelse\n", "2:1: \"else\" without an \"if\" above it at the same indentation\n"},
    {"ElseOfAWhile", "while var 0 = 0\n  on A\nelse\n", "3:1: \"else\" without an \"if\" above it at the same indentation\n"},
    {"SecondElse", "if var 0 = 0\n  on B\nelse\n  on A\nelse\n", "5:1: this \"if\" has its \"else\" already (line 3)\n"},
    {"IndentWithoutBlock", "on A\n  on B\n", "2:1: unexpected indentation: only the line after a block's first line goes deeper\n"},
    {"DedentBetweenLevels", "repeat 2 times\n    on A\n  on B\n", "3:1: this indentation lines up with no block above it: indent it by 0 or 4 spaces\n"},
    {"MixedInOneLine", "repeat 2 times\n \ton A\n", "2:1: the indentation mixes tabs and spaces: use one of them\n"},
    {"MixedAcrossLines", "repeat 2 times\n\ton A\nrepeat 2 times\n  on A\n", "4:1: indented with spaces, but line 2 is indented with tabs: use one of them\n"},
    {"EmptyText", "", "1:1: the text holds no command: write one, or a \"task\" heading\n"},
    {"OnlyComments", "# nothing\n\n   \n", "1:1: the text holds no command: write one, or a \"task\" heading\n"},
    {"TheViewOfAProgramWithoutTasks", "Program 2: no task downloaded.\n", "1:1: the text holds no command: write one, or a \"task\" heading\n"},
    {"NoTaskDownloadedIsOnlyTheViewsHeading", "on A: no task downloaded.\n", "1:5: unexpected character ':'\n"},
    {"ProgramHeadingOnly", "program 2\n", "1:1: the text holds no command: write one, or a \"task\" heading\n"},
    {"EveryErrorAtOnce",
     "repaet 5 times\n  on D\nwait 0.505 s\nvar 40 = 1\nif input 1 == 1\n  on A\nelse\n  on C\n",
     "1:1: unknown command \"repaet\" (did you mean \"repeat\"?)\n"
     "2:6: unknown output \"D\": the outputs are A, B and C\n"
     "3:6: the brick waits in hundredths of a second: \"0.505\" has more than two decimals\n"
     "4:5: variable 40 does not exist: variables are numbered 0 to 31\n"
     "5:12: unknown relation \"==\" (did you mean \"=\"?): the brick compares with >, <, = and !=\n"},
    {"InvalidUtf8", "on A\n# caf\xE9\non \xFF\n",
     "2:6: invalid UTF-8 (byte 0xE9): a program text is written in UTF-8\n"
     "3:4: invalid UTF-8 (byte 0xFF): a program text is written in UTF-8\n"},
    {"Surrogate", "# \xED\xA0\x80\non A\n", "1:3: invalid UTF-8 (byte 0xED): a program text is written in UTF-8\n"},
    {"OverlongSequence", "on A # \xC0\xAF\n", "1:8: invalid UTF-8 (byte 0xC0): a program text is written in UTF-8\n"},
    {"BinaryText", std::string_view("on A\nwait\x00\x01\x02 s\n", 15),
     "2:5: the text holds a NUL byte: this is a binary file, not a program text\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Errors, ErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The two texts sit on either side of the limit, so an error by one in either direction shows. The
// fault is reported at the task heading, 1:1, and not at the command that went over.
TEST(ErrorLimits, ATaskLongerThanTheBrickHoldsIsOneErrorAtItsHeading) {
  // 1024 places fit; each on takes one and the repeat three.
  std::string fits = "task 2\n";
  // Exactly full: 1024 commands of one place each, which must still be accepted.
  for (int i = 0; i < 1024; ++i) fits += "  on A\n";
  EXPECT_TRUE(compile(fits).ok());
  std::string tooLong = "task 2\n  repeat 2 times\n";
  // One place too many: 3 for the repeat and 1022 for its body make 1025. With 1021 commands the
  // task would just fit.
  for (int i = 0; i < 1022; ++i) tooLong += "    on A\n";
  const Compiled compiled = compile(tooLong);
  EXPECT_EQ(diagnosticsText(compiled),
            "1:1: task 2 does not fit in the brick: it needs 1025 places, a task holds 1024\n");
}

// Each line gives one fault, so the first hundred lines fill the list. The closing message comes
// on top of the hundred, which makes 101 entries for 5000 faulty lines.
TEST(ErrorLimits, AFloodOfFaultsStopsAfterAHundred) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "nonsense\n";
  const Compiled compiled = compile(text);
  // ASSERT, because back() on an empty list would be undefined behaviour.
  ASSERT_EQ(compiled.diagnostics.size(), 101u);
  EXPECT_EQ(compiled.diagnostics.back().message, "too many errors; stopping here");
  EXPECT_EQ(compiled.diagnostics.back().at.line, 101);
}

TEST(ErrorLimits, TheLimitHoldsWhenALineHasSeveralFaults) {
  std::string text;  // each line: mixed indentation and an unknown command
  // The space and the tab take one column each, so the mixed indentation is reported at column 1
  // and the unknown word at column 3.
  for (int i = 0; i < 60; ++i) text += " \tnonsense\n";
  const Compiled compiled = compile(text);
  ASSERT_EQ(compiled.diagnostics.size(), 101u);
  EXPECT_EQ(compiled.diagnostics[99].at, (SourcePosition{50, 3}));
  EXPECT_EQ(compiled.diagnostics.back().at, (SourcePosition{51, 1}));
  EXPECT_EQ(compiled.diagnostics.back().message, "too many errors; stopping here");
}

TEST(ErrorLimits, TenThousandNestedBlocksAreOneErrorAndNoCrash) {
  // One tab deeper per level: 10,000 levels make a 50 MB text, walked without recursion.
  std::string text;
  text.reserve(10000 * 10000 / 2 + 220000);
  for (int depth = 0; depth < 10000; ++depth) {
    text.append(static_cast<std::size_t>(depth), '\t');
    text += "repeat 2 times\n";
  }
  text.append(10000, '\t');
  text += "on A\n";
  const Compiled compiled = compile(text);
  EXPECT_EQ(diagnosticsText(compiled),
            "1:1: task 0 does not fit in the brick: it needs 30001 places, a task holds 1024\n");
}

}  // namespace
}  // namespace kel::language::test

namespace kel::language::test {
namespace {

// The rows cover swapped letters, a letter too many or missing, capitals, and a cut word. A cut
// word counts in one direction: "rep" finds "repeat", but "repeatedly" finds nothing, and the
// single letter "w" is too little to choose a word by.
TEST(DidYouMean, SuggestsTheNearWordOrNone) {
  const struct {
    // A std::string, because the last row is built at run time: a hundred letters, which must give
    // no suggestion.
    std::string typed;
    const char* meant;  // "" for no suggestion
  } cases[] = {
      {"repaet", "repeat"}, {"wiat", "wait"},   {"fowrard", "forward"}, {"iff", "if"},
      {"onn", "on"},        {"WHLIE", "while"}, {"progam", "program"},  {"rep", "repeat"},
      {"xyzzy", ""},        {"w", ""},          {"repeatedly", ""},     {std::string(100, 'r'), ""},
  };
  // Order and contents matter to the close cases: "iff" is one letter away from "if" and from
  // "off" alike, and "if" is expected although "off" stands earlier.
  constexpr std::string_view kWords[] = {"on",   "off",     "forward", "reverse", "wait",
                                         "var",  "input",   "repeat",  "while",   "if",
                                         "else", "program", "task"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(closestWord(c.typed, kWords), c.meant);
  }
  // Names of two words are single entries, so a suggestion gives the whole phrase: "pulse" alone
  // leads to "pulse count", and "bool" to "boolean" although three letters are missing.
  constexpr std::string_view kModes[] = {"raw", "boolean", "transition count", "pulse count",
                                         "percent"};
  EXPECT_EQ(closestWord("bool", kModes), "boolean");
  EXPECT_EQ(closestWord("pulse", kModes), "pulse count");
}

TEST(DidYouMean, NamesEveryWordThatIsAsNearTheOnesItBeginsFirst) {
  constexpr std::string_view kWords[] = {"on", "off", "forward", "reverse", "wait", "var"};
  const struct {
    const char* typed;
    const char* hint;
  } cases[] = {
      {"of", " (did you mean \"off\" or \"on\"?)"},
      {"onn", " (did you mean \"on\"?)"},
      {"va", " (did you mean \"var\"?)"},
      {"xyzzy", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(didYouMean(c.typed, kWords), c.hint);
  }
}

}  // namespace
}  // namespace kel::language::test
