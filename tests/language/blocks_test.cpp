// Blocks by indentation: a block heading with no line under it is an error that says what to
// write, "nothing" is the way to leave one empty on purpose, and a line whose indentation is at
// fault gets its one error, with none on the lines after it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "language/compile.h"
#include "tests/language/language_test_support.h"

namespace kel::language::test {
namespace {

struct BlockCase {
  const char* name;
  std::string_view text;
  std::string diagnostics;  // "LINE:COL: MESSAGE\n" each; "" for a text that sends
};

void PrintTo(const BlockCase& c, std::ostream* out) {
  *out << c.name;
}

class BlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, SaysWhatIsWrongOnceAndSendsOnlyASoundText) {
  const Compiled compiled = compile(GetParam().text);
  EXPECT_EQ(diagnosticsText(compiled), GetParam().diagnostics);
  EXPECT_EQ(compiled.ok(), GetParam().diagnostics.empty());
  EXPECT_EQ(compiled.calls.empty(), !compiled.ok());
}

constexpr const char* kEmptyRepeat =
    " holds no command: indent the lines it should repeat under it\n";
constexpr const char* kEmptyWhile =
    " holds no command: indent the lines it should repeat under it, or \"nothing\" to only wait\n";
constexpr const char* kEmptyIf =
    " holds no command: indent the lines for when its condition holds under it, or \"nothing\"\n";
constexpr const char* kEmptyElse =
    " holds no command: indent the lines for when the condition fails under it, or leave the else "
    "out\n";

std::string fault(const char* at, const char* heading, int line, const char* rest) {
  return std::string(at) + ": the " + heading + " on line " + std::to_string(line) + rest;
}

// clang-format off
const BlockCase kHeadings[] = {
    {"RepeatWithItsLines", "repeat 2 times\n  on A\n", ""},
    {"WhileWithItsLines", "while var 1 < 2\n  var 1 += 1\n", ""},
    {"IfWithItsLines", "if var 1 = 0\n  on A\n", ""},
    {"IfAndElseWithTheirLines", "if var 1 = 0\n  on A\nelse\n  off A\n", ""},
    {"NestedBlocksWithTheirLines", "repeat 2 times\n  if var 1 = 0\n    while input 1 = 0\n      on A\n", ""},
    {"ABlankLineAndACommentBeforeTheLines", "repeat 2 times\n\n  # twice\n  on A\n", ""},
    {"EmptyOnPurpose", "repeat 2 times\n  nothing\nwhile input 1 = 0\n  nothing\nif var 1 = 0\n  nothing\nelse\n  nothing\n", ""},
};
const BlockCase kHeadingsWithoutLines[] = {
    {"ALineAsDeepAsTheRepeat", "repeat 2 times\non A\n", fault("1:1", "repeat", 1, kEmptyRepeat)},
    {"ARepeatAtTheEnd", "on A\nrepeat 2 times\n", fault("2:1", "repeat", 2, kEmptyRepeat)},
    {"OnlyACommentUnderIt", "repeat 2 times\n  # later\non A\n", fault("1:1", "repeat", 1, kEmptyRepeat)},
    {"TheIssuesExample", "program 1\ntask 0\n  on A\n  repeat 5 times\n  off A\n", fault("4:3", "repeat", 4, kEmptyRepeat)},
    {"AWhileBeforeTheNextTask", "task 1\n  while input 1 = 0\ntask 2\n  on A\n", fault("2:3", "while", 2, kEmptyWhile)},
    {"AnIfStraightIntoItsElse", "if var 1 = 0\nelse\n  on A\n", fault("1:1", "if", 1, kEmptyIf)},
    {"AnElseWithNothingUnderIt", "if var 1 = 0\n  on A\nelse\non B\n", fault("3:1", "else", 3, kEmptyElse)},
    {"AnInnerIfLeftByADedent", "task 1\n  repeat 2 times\n    if var 1 = 0\n  on A\n", fault("3:5", "if", 3, kEmptyIf)},
    {"AnIfAndItsElseBothEmpty", "if var 1 = 0\nelse\n", fault("1:1", "if", 1, kEmptyIf) + fault("2:1", "else", 2, kEmptyElse)},
    {"AnInnerRepeatBeforeTheOutersElse", "if var 1 = 0\n  repeat 2 times\nelse\n  on A\n", fault("2:3", "repeat", 2, kEmptyRepeat)},
};

// Each row: one fault of indentation, one error, and none on the lines around it.
const BlockCase kIndentation[] = {
    {"AMixedLineInsideABlock", "repeat 2 times\n  on A\n \t on B\n  on C\noff A\n",
     "3:1: the indentation mixes tabs and spaces: use one of them\n"},
    {"ATabLineInASpacesText", "repeat 2 times\n  on A\n\ton B\n  on C\n  off A\n",
     "3:1: indented with tabs, but line 2 is indented with spaces: use one of them\n"},
    {"TheFirstIndentedLineIsTheOddOne", "repeat 2 times\n\ton A\n  on B\n  on C\n",
     "2:1: indented with tabs, but line 3 is indented with spaces: use one of them\n"},
    {"ASpacesLineInATabsText", "task 1\n\trepeat 2 times\n\t\ton A\n    on B\n\toff A\n",
     "4:1: indented with spaces, but line 2 is indented with tabs: use one of them\n"},
    {"AFaultyHeadingKeepsItsBlock", "task 1\n  on A\n \trepeat 2 times\n    on B\n  off A\n",
     "3:1: the indentation mixes tabs and spaces: use one of them\n"},
    {"AFaultyElseFindsItsIf", "if var 1 = 0\n  on A\n \telse\n  on B\n",
     "3:1: the indentation mixes tabs and spaces: use one of them\n"},
    {"AFaultyTaskHeadingStillStartsATask", "task 1\n  on A\n \ttask 2\n  on B\n",
     "3:1: the indentation mixes tabs and spaces: use one of them\n"},
    {"AFaultyFirstCommandOfATextWithoutHeadings", "\ton A\n  on B\n  on C\n",
     "1:1: indented with tabs, but line 2 is indented with spaces: use one of them\n"},
    {"AnUnevenDedent", "repeat 2 times\n    on A\n   on B\n    on C\noff A\n",
     "3:1: this indentation lines up with no block above it: indent it by 0 or 4 spaces\n"},
    {"AnUnevenLineAfterAHeading", "repeat 2 times\n    if var 1 = 0\n  on A\n    on B\n",
     "3:1: this indentation lines up with no block above it: indent it by 0 or 4 spaces\n"},
    {"AFirstLineTooDeep", "repeat 2 times\n     on A\n    on B\n",
     "3:1: this indentation lines up with no block above it: indent it by 0 or 5 spaces\n"},
    {"TabsBetweenLevels", "task 1\n\t\trepeat 2 times\n\t\t\t\ton A\n\t\t\ton B\n",
     "4:1: this indentation lines up with no block above it: indent it by 2 or 4 tabs\n"},
    {"ALineDeeperThanItsBlock", "repeat 2 times\n  on A\n    on B\n  on C\n",
     "3:1: unexpected indentation: only the line after a block's first line goes deeper\n"},
    {"AWholeTextIndented", "  on A\n  on B\n",
     "1:1: unexpected indentation: only the line after a block's first line goes deeper\n"},
    {"ABlockOutsideEveryTask", "task 1\n  on A\nrepeat 2 times\n  on B\n",
     "3:1: this command stands outside every task: indent it under a task heading\n"},
    {"AHeadingInsideABlockWithItsLines", "repeat 2 times\n  task 1\n    on A\n",
     "2:3: a task heading cannot stand inside a block: write it at the start of the line\n"},
    // A line that cannot be read still leaves a block empty when it is not indented under it,
    // and is a block of its own for the lines under it.
    {"AnUnreadableLineLevelWithAHeading", "repeat 2 times\nrepaet 3 times\n  on A\n",
     fault("1:1", "repeat", 1, kEmptyRepeat) +
         "2:1: unknown command \"repaet\" (did you mean \"repeat\"?)\n"},
    {"AnUnreadableLineUnderAHeading", "repeat 2 times\n  on D\n", "2:6: unknown output \"D\": the outputs are A, B and C\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(WithLines, BlockTest, ::testing::ValuesIn(kHeadings),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(WithoutLines, BlockTest, ::testing::ValuesIn(kHeadingsWithoutLines),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Indentation, BlockTest, ::testing::ValuesIn(kIndentation),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmptyBlocks, NothingSendsNoCallAndTakesNoPlace) {
  std::string full = "task 2\n";
  for (int i = 0; i < 1024; ++i) full += "  on A\n  nothing\n";
  EXPECT_TRUE(compile(full).ok());
  const Compiled line = compileLine("    nothing   # on purpose");
  EXPECT_EQ(diagnosticsText(line), "");
  EXPECT_EQ(callsText(line), "");
}

}  // namespace
}  // namespace kel::language::test
