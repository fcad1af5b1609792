// Warnings: what the brick does otherwise than a line seems to ask is said where the line is,
// and the text is sent as it stands; only errors keep a text from being sent.
#include <gtest/gtest.h>

#include <string>

#include "language/compile.h"
#include "platform/text/language.h"
#include "tests/language/language_test_support.h"

namespace kel::language::test {
namespace {

TEST(Warnings, SayWhatTheBrickDoesAndStillSend) {
  const struct {
    const char* text;
    const char* diagnostics;
    std::string calls;  // "" for a text that sends nothing
  } cases[] = {
      {"repeat 0 times\n  on A\n",
       "1:8: warning: the brick never does the lines under \"repeat 0 times\"\n",
       inTask0("OpenRepeatBlock(2, 0)\nSwitchOn(\"0\")\nCloseRepeatBlock()\n")},
      {"repeat -5 times\n  on A\n",
       "1:8: warning: the brick takes \"repeat -5 times\" as 0 times and never does the lines "
       "under it\n",
       inTask0("OpenRepeatBlock(2, -5)\nSwitchOn(\"0\")\nCloseRepeatBlock()\n")},
      {"on A\n  # a pause that is none\nwait -2.50 s\n",
       "3:6: warning: the brick cannot wait back in time: \"wait -2.50 s\" goes on at once, as "
       "\"wait 0 s\" does\n",
       inTask0("SwitchOn(\"0\")\nDelay(2, -250)\n")},
      // What the brick does with these depends on what it holds then, or is what it says.
      {"repeat var 1 times\n  on A\nrepeat 1 time\n  on B\nwait 0 s\nwait var 2 / 100 s\n", "",
       inTask0("OpenRepeatBlock(0, 1)\nSwitchOn(\"0\")\nCloseRepeatBlock()\nOpenRepeatBlock(2, 1)\n"
               "SwitchOn(\"1\")\nCloseRepeatBlock()\nDelay(2, 0)\nDelay(0, 2)\n")},
      // Beside an error the warning still shows, and nothing is sent.
      {"repeat 0 times\n  on D\n",
       "1:8: warning: the brick never does the lines under \"repeat 0 times\"\n"
       "2:6: unknown output \"D\": the outputs are A, B and C\n",
       ""},
      // A line that has an error has no warning of its own besides it.
      {"repeat 0 times now\n", "1:16: unexpected \"now\" after the command\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Compiled compiled = compile(c.text);
    EXPECT_EQ(diagnosticsText(compiled), c.diagnostics);
    EXPECT_EQ(callsText(compiled), c.calls);
    EXPECT_EQ(compiled.ok(), !c.calls.empty());
  }
}

TEST(Warnings, OneLineOnItsOwnShowsItsWarningBesideItsCalls) {
  const Compiled line = compileLine("  repeat 0 times");
  EXPECT_EQ(diagnosticsText(line),
            "1:10: warning: the brick never does the lines under \"repeat 0 times\"\n");
  EXPECT_EQ(callsText(line), "OpenRepeatBlock(2, 0)\nCloseRepeatBlock()\n");
}

TEST(Warnings, AreWrittenAsCompilersWriteThemWithTheSeverityApart) {
  const Diagnostic warning{{3, 6}, "the brick cannot wait back in time", Severity::warning};
  EXPECT_EQ(diagnosticText("blink.txt", warning),
            "blink.txt:3:6: warning: the brick cannot wait back in time");
  EXPECT_EQ(severityWord(Severity::warning), "warning");
  EXPECT_EQ(severityWord(Severity::error), "error");
}

// As the GNU compilers write them in German: the place unchanged, the word after it and the
// message German, the program's own words as they were typed.
TEST(Warnings, AreWrittenInGermanWithThePlaceUnchanged) {
  const text::LanguageScope german("de");
  const Compiled compiled =
      compile("repeat 0 times\n  on A\n  off A\n  repaet 5 times\nwait 1,5 s\n");
  std::string lines;
  for (const Diagnostic& d : compiled.diagnostics) lines += diagnosticText("loop.txt", d) + "\n";
  EXPECT_EQ(
      lines,
      "loop.txt:1:8: Warnung: der Baustein führt die Zeilen unter \"repeat 0 times\" nie aus\n"
      "loop.txt:4:3: Fehler: unbekannter Befehl \"repaet\" (meinten Sie \"repeat\"?)\n"
      "loop.txt:5:6: Fehler: die Sprache schreibt einen Dezimalpunkt: \"wait 1.5 s\"\n");
}

TEST(Warnings, AFloodOfThemIsCutButTheTextIsStillReadAndSent) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "repeat 0 times\n  on A\n";
  Compiled compiled = compile(text);
  EXPECT_TRUE(compiled.ok());
  ASSERT_EQ(compiled.diagnostics.size(), 101u);
  EXPECT_EQ(compiled.diagnostics.back().message, "too many warnings; the rest are left out");
  EXPECT_EQ(compiled.diagnostics.back().severity, Severity::warning);
  EXPECT_EQ(compiled.diagnostics.back().at, (SourcePosition{201, 8}));
  EXPECT_FALSE(compiled.calls.empty());

  // An error after them is still found.
  text += "on D\n";
  compiled = compile(text);
  EXPECT_FALSE(compiled.ok());
  ASSERT_EQ(compiled.diagnostics.size(), 102u);
  EXPECT_EQ(compiled.diagnostics.back().message,
            "unknown output \"D\": the outputs are A, B and C");
}

TEST(Warnings, DiagnosticsOfALineAreItsOwn) {
  const Compiled compiled = compile("on A\nrepeat 0 times\n  on D\nwait -1 s\n");
  ASSERT_EQ(diagnosticsOfLine(compiled, 1).size(), 0u);
  ASSERT_EQ(diagnosticsOfLine(compiled, 2).size(), 1u);
  EXPECT_EQ(diagnosticsOfLine(compiled, 2)[0].severity, Severity::warning);
  ASSERT_EQ(diagnosticsOfLine(compiled, 3).size(), 1u);
  EXPECT_EQ(diagnosticsOfLine(compiled, 3)[0].at, (SourcePosition{3, 6}));
  EXPECT_EQ(diagnosticsOfLine(compiled, 4).size(), 1u);
  EXPECT_EQ(diagnosticsOfLine(compiled, 5).size(), 0u);
}

}  // namespace
}  // namespace kel::language::test
