// The keys of a code editor on program texts: what each does to the text and the caret. A text
// is written with its caret as "|" and, where something is selected, the anchor as "^".
#include "editor/code_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kel::editor {
namespace {

using ui::EditKey;
using ui::TextPosition;
using ui::TextSelection;

struct Marked {
  std::string text;
  TextSelection selection;
};

Marked parse(std::string_view marked) {
  Marked out;
  std::optional<TextPosition> anchor;
  TextPosition at;
  for (const char c : marked) {
    if (c == '|') {
      out.selection.caret = at;
    } else if (c == '^') {
      anchor = at;
    } else {
      out.text += c;
      // Columns count characters: a UTF-8 continuation byte is none.
      if (c == '\n') {
        at = {at.line + 1, 1};
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++at.column;
      }
    }
  }
  out.selection.anchor = anchor.value_or(out.selection.caret);
  return out;
}

// The text after `edit`, with its selection marked as parse() reads it.
std::string applied(const Marked& before, const ui::TextEdit& edit) {
  std::string text = before.text;
  const std::size_t from = ui::offsetOf(text, edit.from);
  text.replace(from, ui::offsetOf(text, edit.to) - from, edit.text);
  const std::size_t caret = ui::offsetOf(text, edit.after.caret);
  const std::size_t anchor = ui::offsetOf(text, edit.after.anchor);
  std::string marked;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == anchor && anchor != caret) marked += '^';
    if (i == caret) marked += '|';
    if (i < text.size()) marked += text[i];
  }
  return marked;
}

struct KeyCase {
  const char* name;
  EditKey key;
  const char* before;
  const char* after;  // nullptr: the toolkit's own key
};
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class CodeKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(CodeKeys, ChangeTheTextAsACodeEditorDoes) {
  const KeyCase& c = GetParam();
  const Marked before = parse(c.before);
  const auto edit = codeKey(c.key, before.text, before.selection);
  if (!c.after) {
    EXPECT_FALSE(edit) << applied(before, *edit);
    return;
  }
  ASSERT_TRUE(edit);
  EXPECT_EQ(applied(before, *edit), c.after);
}

const KeyCase kKeyCases[] = {
    // Tab: the caret's line, wherever the caret is in it, by the text's own step.
    {"TabIndentsTheLine", EditKey::tab, "Task 0\n  on A\n  off| A", "Task 0\n  on A\n    off| A"},
    {"TabAtTheStart", EditKey::tab, "|on A", "  |on A"},
    {"TabByFourWhereTheTextIndentsByFour", EditKey::tab, "Task 0\n    on A\n|off A",
     "Task 0\n    on A\n    |off A"},
    {"TabByATabWhereTheTextIndentsWithTabs", EditKey::tab, "Task 0\n\ton A\n|off A",
     "Task 0\n\ton A\n\t|off A"},
    {"TabOnABlankLine", EditKey::tab, "Task 0\n|", "Task 0\n  |"},
    {"TabOnASelection", EditKey::tab, "^on A\n\noff A\n|wait 1 s",
     "^  on A\n\n  off A\n|wait 1 s"},  // not the blank line, not the last line reached at its
                                        // start
    {"TabOnAPartOfTwoLines", EditKey::tab, "o^n A\nof|f A", "  o^n A\n  of|f A"},
    // Shift+Tab: one step away, and no more than the line has.
    {"ShiftTabUnindents", EditKey::backtab, "  repeat 2 times\n      on| A",
     "  repeat 2 times\n    on| A"},
    {"ShiftTabTakesOneStepOfMore", EditKey::backtab, "    x\n      on| A", "    x\n  on| A"},
    {"ShiftTabTakesATab", EditKey::backtab, "\tx\n\t\ton| A", "\tx\n\ton| A"},
    {"ShiftTabWithoutIndentationChangesNothing", EditKey::backtab, "on| A", "on| A"},
    {"ShiftTabOnASelection", EditKey::backtab, "^  on A\n    off A|", "^on A\n  off A|"},
    // Return: one step deeper after a block heading, as deep as the line otherwise.
    {"ReturnAfterARepeat", EditKey::enter, "Task 0\n  repeat 5 times|",
     "Task 0\n  repeat 5 times\n    |"},
    {"ReturnAfterAnIfInCapitals", EditKey::enter, "IF input 1 = 1|", "IF input 1 = 1\n  |"},
    {"ReturnAfterElse", EditKey::enter, "  if var 1 > 2\n    on A\n  else|",
     "  if var 1 > 2\n    on A\n  else\n    |"},
    {"ReturnAfterTask", EditKey::enter, "Task 1|", "Task 1\n  |"},
    {"ReturnAfterACommand", EditKey::enter, "  repeat 5 times\n    on A|",
     "  repeat 5 times\n    on A\n    |"},
    {"ReturnAfterAHeadingWithAComment", EditKey::enter, "while var 1 < 3  # count|",
     "while var 1 < 3  # count\n  |"},
    {"ReturnAfterACommentedHeading", EditKey::enter, "# repeat 5 times|", "# repeat 5 times\n|"},
    {"ReturnInTheMiddle", EditKey::enter, "  on A| B", "  on A\n  | B"},
    {"ReturnAtTheLineStart", EditKey::enter, "  |on A", "  \n  |on A"},
    {"ReturnOverASelection", EditKey::enter, "  on ^A B|", "  on \n  |"},
    // Backspace in the leading spaces takes a step; elsewhere it is the toolkit's.
    {"BackspaceTakesAStep", EditKey::backspace, "  x\n    |on A", "  x\n  |on A"},
    {"BackspaceBackToTheStep", EditKey::backspace, "x\n  y\n   |on A", "x\n  y\n  |on A"},
    {"BackspaceAfterText", EditKey::backspace, "  on| A", nullptr},
    {"BackspaceAtTheStart", EditKey::backspace, "|on A", nullptr},
    {"BackspaceOverASelection", EditKey::backspace, "^    |on A", nullptr},
    {"BackspaceInTabs", EditKey::backspace, "\tx\n\t\t|on A", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Keys, CodeKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodeKeysComments, ToggleLevelWithTheLeastIndentedLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"^  repeat 2 times\n    on A|", "^  # repeat 2 times\n  #   on A|"},
      {"^  # repeat 2 times\n  #   on A|", "^  repeat 2 times\n    on A|"},
      {"  # repeat 2 times\n  #   on| A", "  # repeat 2 times\n    on| A"},  // the caret's line
      {"on| A", "# on| A"},
      {"#on| A", "on| A"},                                 // a sign without its space goes alone
      {"^on A\n\n# off A\n|", "^# on A\n\n# # off A\n|"},  // not all are comments: all get one
      {"|", "# |"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    const Marked marked = parse(before);
    EXPECT_EQ(applied(marked, toggleComments(marked.text, marked.selection)), after);
  }
}

TEST(CodeKeysStep, IsTheTextsOwn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Task 0\n  on A\n    off A", "  "},
      {"Task 0\n   on A", "   "},
      {"Task 0\n\ton A", "\t"},
      {"on A\n\n   \n", "  "},  // blank lines indent nothing
      {"", "  "},
  };
  for (const auto& [text, step] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(indentStep(text), step);
  }
}

}  // namespace
}  // namespace kel::editor
