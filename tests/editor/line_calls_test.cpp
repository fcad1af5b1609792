// The per-key work beside the text: finding the cursor's line and its calls, and columns between
// the editor's characters and the language's bytes.
#include "editor/line_calls.h"

#include <gtest/gtest.h>

namespace kel::editor {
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

TEST(LineCalls, AreTheCallsOfTheLineOrWhyItHasNone) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"repeat 5 times", {"OpenRepeatBlock(2, 5)", "CloseRepeatBlock()"}},
      {"    on A C", {"SwitchOn(\"02\")"}},
      {"# a comment", {}},
      {"", {}},
      {"wait 0.50 s", {"Delay(2, 50)"}},
      {"on A D", {"error: unknown output \"D\": the outputs are A, B and C"}},
  };
  for (const auto& [line, calls] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(lineCalls(line), calls);
  }
}

}  // namespace
}  // namespace kel::editor
