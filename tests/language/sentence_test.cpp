// A sentence in words for every form of line, as the editor shows it above the calls.
#include "language/sentence.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/text/language.h"
#include "tests/support/english_words.h"

namespace kel::language::test {
namespace {

struct SentenceCase {
  std::string_view line;
  const char* sentence;
};

const SentenceCase kSentences[] = {
    {"on A B C", "switches outputs A, B and C on"},
    {"  on C", "switches output C on"},
    {"off A C", "switches outputs A and C off"},
    {"off none", "switches no output off"},
    {"forward B", "makes output B turn forward"},
    {"reverse A B", "makes outputs A and B turn in reverse"},
    {"wait 0.50 s", "waits 0.5 seconds"},
    {"wait 1 s", "waits 1 second"},
    {"wait 2.25 s", "waits 2.25 seconds"},
    {"wait 0 s", "goes on at once: a wait of no time"},
    {"wait -2 s", "goes on at once: the brick cannot wait back in time"},
    {"wait var 4 / 100 s", "waits as many hundredths of a second as variable 4 holds"},
    {"wait input 2 / 100 s", "waits as many hundredths of a second as input 2 reads"},
    {"var 3 = 1", "sets variable 3 to 1"},
    {"var 3 = var 2", "sets variable 3 to the value of variable 2"},
    {"var 0 = input 3", "sets variable 0 to what input 3 reads"},
    {"var 3 += 1", "adds 1 to variable 3"},
    {"var 3 += -4", "takes 4 away from variable 3"},
    {"var 1 += var 2", "adds the value of variable 2 to variable 1"},
    {"input 1 is touch", "makes input 1 a touch sensor"},
    {"input 2 is light", "makes input 2 a light sensor"},
    {"input 3 is none", "makes input 3 an input without a sensor"},
    {"input 1 mode raw", "makes input 1 read its raw value, 0 to 1023"},
    {"input 1 mode boolean", "makes input 1 read 1 or 0"},
    {"input 1 mode transition count", "makes input 1 count every change of its value"},
    {"input 2 mode pulse count", "makes input 2 count its pulses, each change from 0 to 1"},
    {"input 2 mode percent, slope 30", "makes input 2 read 0 to 100 percent, with slope 30"},
    {"repeat 5 times", "does the indented lines 5 times"},
    {"repeat 1 time", "does the indented lines once"},
    {"repeat 0 times", "never does the indented lines: 0 times"},
    {"repeat -5 times", "never does the indented lines: the brick takes -5 times as 0"},
    {"repeat var 2 times", "does the indented lines as many times as variable 2 holds"},
    {"while var 3 < 11",
     "does the indented lines again and again while variable 3 is less than 11"},
    {"while input 1 = 0", "does the indented lines again and again while input 1 is 0"},
    {"if input 1 > var 0", "does the indented lines only when input 1 is greater than variable 0"},
    {"if var 1 != 5", "does the indented lines only when variable 1 is not 5"},
    {"else", "does the indented lines when the condition of the if above does not hold"},
    {"nothing", "does nothing: a block left empty on purpose holds it"},
    {"Program 2", "puts the tasks below it into program slot 2"},
    {"task 1", "makes the lines indented under it task 1"},
    {"Task 0 (running)", "makes the lines indented under it task 0"},
    {"Task 1 ended at 12.340 s and left outputs A and C on.",
     "the panel's note about a task that ended: it sends nothing"},
    // A line that says nothing, or has a fault, has no sentence: its fault is shown instead.
    {"# blink", ""},
    {"", ""},
    {"repaet 5 times", ""},
    {"wait 5", ""},
    {"on A D", ""},
};

TEST(LineSentence, SaysWhatEachFormOfLineDoes) {
  for (const auto& c : kSentences) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(lineSentence(c.line), c.sentence);
  }
}

// Sentences put together from pieces (the outputs, a value, a condition, a time) read as
// German in German, with the language's decimal mark in a time.
TEST(LineSentence, IsGermanInGerman) {
  const text::LanguageScope german("de");
  const SentenceCase cases[] = {
      {"on A B C", "schaltet die Ausgänge A, B und C ein"},
      {"off none", "schaltet keinen Ausgang aus"},
      {"reverse B", "lässt Ausgang B rückwärts drehen"},
      {"wait 0.50 s", "wartet 0,5 Sekunden"},
      {"wait 1 s", "wartet 1 Sekunde"},
      {"var 0 = input 3", "setzt Variable 0 auf den Messwert von Eingang 3"},
      {"var 3 += -4", "zieht 4 von Variable 3 ab"},
      {"while var 3 < 11",
       "wiederholt die eingerückten Zeilen, solange Variable 3 kleiner als 11 ist"},
      {"if input 1 != var 0",
       "führt die eingerückten Zeilen nur aus, wenn Eingang 1 ungleich Variable 0 ist"},
      {"input 2 mode percent, slope 30",
       "lässt Eingang 2 0 bis 100 Prozent liefern, mit Steigung 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(lineSentence(c.line), c.sentence);
  }
  for (const auto& c : kSentences) {
    SCOPED_TRACE(std::string(c.line));
    const std::string said = lineSentence(c.line);
    if (*c.sentence != '\0') {
      EXPECT_NE(said, c.sentence);
    }
    EXPECT_EQ(kel::testing::englishWordsIn(said), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kel::language::test
