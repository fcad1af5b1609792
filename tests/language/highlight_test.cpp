// The colours of a line and the places of its faults, as an editor draws them: each stretch
// with its kind, in bytes of the line, and a wavy line's reach for each diagnostic.
#include "language/highlight.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "language/compile.h"

namespace kel::language::test {
namespace {

// "command:on word:A" for each span, the text it covers after the kind.
std::string spansText(std::string_view line, const LineHighlight& highlight) {
  static constexpr const char* kKinds[] = {"command",  "word",  "number",
                                           "variable", "input", "comment"};
  std::string text;
  for (const Span& span : highlight.spans) {
    if (!text.empty()) text += ' ';
    text += kKinds[static_cast<int>(span.kind)];
    text += ':';
    text += line.substr(static_cast<std::size_t>(span.column - 1),
                        static_cast<std::size_t>(span.length));
  }
  return text;
}

TEST(Highlight, ColoursEachKindOfWord) {
  const struct {
    std::string_view line;
    const char* spans;
  } cases[] = {
      {"on A B C", "command:on word:A word:B word:C"},
      {"  off none   # all of them", "command:off word:none comment:# all of them"},
      {"repeat 5 times", "command:repeat number:5 word:times"},
      {"wait -2.50 s", "command:wait number:-2.50 word:s"},
      {"wait var 4 / 100 s", "command:wait variable:var 4 number:100 word:s"},
      {"var 3 += input  2", "variable:var 3 input:input  2"},
      {"while VAR 3 < 11", "command:while variable:VAR 3 number:11"},
      {"if input 1 != var 0", "command:if input:input 1 variable:var 0"},
      {"input 2 mode pulse count, slope 7",
       "input:input 2 word:mode word:pulse word:count word:slope number:7"},
      {"input 1 is touch", "input:input 1 word:is word:touch"},
      {"Task 1 (running)", "command:Task number:1 word:running"},
      {"> wait 1 s", "command:wait number:1 word:s"},
      {"nothing", "command:nothing"},
      {"# only a comment", "comment:# only a comment"},
      {"\t\telse\r", "command:else"},
      // Words it does not know, signs and characters no word starts with have no colour; a
      // command's word only where a command stands.
      {"repaet 5 timez", "number:5"},
      {"on A; \xC3\xA9 on", "command:on word:A"},
      {"var", "command:var"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(spansText(c.line, highlightLine(c.line)), c.spans);
  }
}

TEST(Highlight, PlacesEachFaultUnderWhatItIsAbout) {
  const struct {
    const char* text;
    int line;
    int column;
    int length;
  } cases[] = {
      {"repaet 5 times\n", 1, 1, 6},            // the word
      {"on A D\n", 1, 6, 1},                    // the output
      {"repeat 2 times\non A\n", 1, 1, 6},      // the heading that holds nothing
      {"wait 5\n", 1, 7, 0},                    // what is missing at the end
      {"on A\n  on B\n", 2, 1, 2},              // the indentation
      {"repeat 2 times\n \t on A\n", 2, 1, 3},  // all of it, tab and spaces
      {"wait 5 s \xC2\xB7\n", 1, 10, 2},        // a whole character
      {"if var 3 >= 1\n  on A\n", 1, 10, 2},    // the sign
      {"repeat 0 times\n  on A\n", 1, 8, 1},    // a warning's number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Compiled compiled = compile(c.text);
    const std::span<const Diagnostic> faults = diagnosticsOfLine(compiled, c.line);
    ASSERT_EQ(faults.size(), 1u);
    std::string_view line = c.text;
    for (int i = 1; i < c.line; ++i) line.remove_prefix(line.find('\n') + 1);
    const LineHighlight highlight = highlightLine(line, faults);
    ASSERT_EQ(highlight.faults.size(), 1u);
    EXPECT_EQ(highlight.faults[0].column, c.column);
    EXPECT_EQ(highlight.faults[0].length, c.length);
    EXPECT_EQ(highlight.faults[0].message, faults[0].message);
    EXPECT_EQ(highlight.faults[0].severity, faults[0].severity);
  }
}

TEST(Highlight, ALineAloneGetsItsOwnFaultsPlaced) {
  const Compiled line = compileLine("  on A D");
  const LineHighlight highlight = highlightLine("  on A D", line.diagnostics);
  ASSERT_EQ(highlight.faults.size(), 1u);
  EXPECT_EQ(highlight.faults[0],
            (FaultSpan{8, 1, Severity::error, "unknown output \"D\": the outputs are A, B and C"}));
}

}  // namespace
}  // namespace kel::language::test
