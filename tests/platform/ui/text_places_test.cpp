// Places in a text: lines, columns in characters and bytes, and where two texts differ.
#include "platform/ui/text_places.h"

#include <gtest/gtest.h>

#include "platform/ui/text_history.h"

namespace kel::ui {
namespace {

TEST(LineOf, FindsEachLineWithoutItsEnd) {
  const std::string_view text = "first\r\nsecond\n\nlast";
  const std::pair<int, std::string_view> cases[] = {{1, "first"}, {2, "second"}, {3, ""},
                                                    {4, "last"},  {5, ""},       {0, "first"}};
  for (const auto& [line, want] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(lineOf(text, line), want);
  }
}

TEST(Columns, CountCharactersInTheEditorAndBytesInTheLanguage) {
  struct Case {
    std::string_view line;
    int characters;
    int bytes;
  };
  // "ü" is two bytes, "€" three, "𝄞" four (two UTF-16 units, one character).
  const Case cases[] = {
      {"on A", 1, 1}, {"on A", 4, 4}, {"ü A", 2, 3}, {"ü€ A", 3, 6},
      {"𝄞x", 2, 5},   {"on", 5, 5},   {"ü", 4, 5},   {"", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + std::to_string(c.characters));
    EXPECT_EQ(byteColumn(c.line, c.characters), c.bytes);
    EXPECT_EQ(characterColumn(c.line, c.bytes), c.characters);
  }
}

TEST(TextPlaces, OffsetsAndPositionsGoBothWays) {
  const std::string_view text = "ab\n\xC3\xBC x\n\nend";  // "ü" is two bytes, one character
  struct Case {
    TextPosition at;
    std::size_t offset;
  };
  const Case cases[] = {{{1, 1}, 0}, {{1, 3}, 2}, {{2, 1}, 3},  {{2, 2}, 5},
                        {{2, 4}, 7}, {{3, 1}, 8}, {{4, 4}, 12}, {{4, 1}, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.line) + ":" + std::to_string(c.at.column));
    EXPECT_EQ(offsetOf(text, c.at), c.offset);
    EXPECT_EQ(positionOf(text, c.offset), c.at);
  }
  // Past a line's end is its end; past the last line, the text's end.
  EXPECT_EQ(offsetOf(text, {1, 9}), 2u);
  EXPECT_EQ(offsetOf(text, {7, 1}), text.size());
  EXPECT_EQ(lineCount(text), 4);
}

TEST(TextDifference, IsWhatLiesBetweenTheSameStartAndEnd) {
  struct Case {
    std::string_view before;
    std::string_view after;
    TextDifference want;
  };
  const Case cases[] = {
      {"on A", "on AB", {4, 0, 1}},
      {"on AB", "on A", {4, 1, 0}},
      {"aaa", "aaaa", {3, 0, 1}},               // where it repeats, at the end
      {"x\xC3\xA9y", "x\xC3\xA8y", {1, 2, 2}},  // "é" to "è": the whole character
      {"same", "same", {4, 0, 0}},
      {"", "new", {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + std::string(c.after));
    const TextDifference got = differenceOf(c.before, c.after);
    EXPECT_EQ(got.offset, c.want.offset);
    EXPECT_EQ(got.removed, c.want.removed);
    EXPECT_EQ(got.inserted, c.want.inserted);
  }
}

}  // namespace
}  // namespace kel::ui
