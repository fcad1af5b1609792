#include "platform/text/translate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/error/error.h"
#include "platform/text/diagnostic_line.h"
#include "platform/text/language.h"
#include "tests/platform/text/mo_writer.h"
#include "tests/platform/text/test_catalogs.h"
#include "tests/support/case_name.h"

namespace kel::text {
namespace {

using testing::header;
using testing::moBytes;

// What the places of the first converted texts say in each language the program carries.
struct Said {
  const char* language;
  std::string text;
};

std::string moreText(unsigned long n) {
  return format(trn("%1$s (and %2$s more)", "%1$s (and %2$s more)", n), "X", n);
}

struct PlaceCase {
  const char* name;
  std::function<std::string()> say;
  std::vector<Said> expected;
};

const PlaceCase kPlaces[] = {
    {"an error's message",
     [] { return said(Message("The brick does not answer.")); },
     {{"en", "The brick does not answer."}, {"de", "Der Baustein antwortet nicht."}}},
    {"a message with values",
     [] { return said(Message("Task %1$s of program %2$s has not been downloaded.", 0, 3)); },
     {{"en", "Task 0 of program 3 has not been downloaded."},
      {"de", "Task 0 von Programm 3 wurde nicht heruntergeladen."}}},
    {"one more",
     [] { return moreText(1); },
     {{"en", "X (and 1 more)"}, {"de", "X (und 1 weiterer)"}}},
    {"many more",
     [] { return moreText(137); },
     {{"en", "X (and 137 more)"}, {"de", "X (und 137 weitere)"}}},
    {"a shown number",
     [] {
       return shown(Decimal{1250, 3});
     },
     {{"en", "1.250"}, {"de", "1,250"}}},
    {"a negative one",
     [] {
       return shown(Decimal{-5, 2});
     },
     {{"en", "-0.05"}, {"de", "-0,05"}}},
    {"a whole one",
     [] {
       return shown(Decimal{42, 0});
     },
     {{"en", "42"}, {"de", "42"}}},
    {"a diagnostic",
     [] { return diagnosticLine("loop.txt", 4, 3, Severity::error, "unknown command"); },
     {{"en", "loop.txt:4:3: error: unknown command"},
      {"de", "loop.txt:4:3: Fehler: unknown command"}}},
    {"a warning's word",
     [] { return std::string(severityWord(Severity::warning)); },
     {{"en", "warning"}, {"de", "Warnung"}}},
    {"a note's word",
     [] { return std::string(severityWord(Severity::note)); },
     {{"en", "note"}, {"de", "Anmerkung"}}},
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, SaysItInEachLanguage) {
  for (const Said& said : GetParam().expected) {
    SCOPED_TRACE(said.language);
    const LanguageScope scope(said.language);
    EXPECT_EQ(GetParam().say(), said.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

TEST(TranslateTest, EnglishIsTheTextAsWritten) {
  EXPECT_TRUE(currentLanguage().isEnglish());
  EXPECT_EQ(tr("Anything at all"), "Anything at all");
  EXPECT_EQ(trc("clock", "Step"), "Step");
  EXPECT_EQ(trn("%1$s pass", "%1$s passes", 1), "%1$s pass");
  EXPECT_EQ(trn("%1$s pass", "%1$s passes", 0), "%1$s passes");
  EXPECT_EQ(trcn("run", "%1$s pass", "%1$s passes", 2), "%1$s passes");
}

TEST(TranslateTest, ATextTheCatalogLacksIsSaidInEnglish) {
  const LanguageScope german("de");
  EXPECT_EQ(tr("A text no catalog has"), "A text no catalog has");
  EXPECT_EQ(trc("other context", "error"), "error");
  EXPECT_EQ(trn("%1$s box", "%1$s boxes", 3), "%1$s boxes");
  EXPECT_EQ(said(Message::counted("%1$s box", "%1$s boxes", 1, 1)), "1 box");
}

TEST(TranslateTest, TheCarriedLanguagesAreTheCatalogsOfPo) {
  ASSERT_NE(findLanguage("de"), nullptr);
  EXPECT_FALSE(findLanguage("de")->isEnglish());
  EXPECT_EQ(findLanguage("en"), &Language::english());
  EXPECT_EQ(findLanguage("xx"), nullptr);
  EXPECT_THROW(LanguageScope("xx"), std::logic_error);
}

TEST(TranslateTest, AThirdLanguageIsOneCatalogWithItsOwnPlurals) {
  const auto polish = Language::fromCatalog("pl", testing::polishCatalog());
  ASSERT_TRUE(polish);
  const LanguageScope scope(*polish);
  const std::pair<unsigned long, const char*> forms[] = {{1, "X (i 1 inny)"},
                                                         {3, "X (i 3 inne)"},
                                                         {5, "X (i 5 innych)"},
                                                         {22, "X (i 22 inne)"},
                                                         {12, "X (i 12 innych)"}};
  for (const auto& [n, text] : forms) EXPECT_EQ(moreText(n), text) << n;
  EXPECT_EQ(said(Message("The brick does not answer.")), "Klocek nie odpowiada.");
  EXPECT_EQ(shown(Decimal{1250, 3}), "1,250");
  // What it has not translated is English, not German.
  EXPECT_EQ(tr("An unknown error occurred."), "An unknown error occurred.");
}

// A damaged catalog: every fault falls back to the English of that text, never to an empty
// text, a stray place or a crash.
TEST(TranslateTest, ADamagedEntryFallsBackToEnglish) {
  const auto bytes = moBytes({
      {"", header()},
      {"Fine", "Gut"},
      {"Asks for more %1$s", "Fragt nach %1$s und %3$s"},
      {"Drops its value %1$s", "Ohne Wert"},
      {"No value", "Mit %1$s"},
      {"Empty", ""},
      {"Broken", "\xc3("},
      {std::string("%1$s item\0%1$s items", 21), std::string("%1$s Teil", 9)},
      {std::string("%1$s file\0%1$s files", 21), std::string("%1$s Datei\0%2$s Dateien", 23)},
  });
  const auto damaged = Language::fromCatalog("de", bytes);
  ASSERT_TRUE(damaged);
  const LanguageScope scope(*damaged);
  EXPECT_EQ(tr("Fine"), "Gut");
  EXPECT_EQ(format(tr("Asks for more %1$s"), "A"), "Asks for more A");
  // A translation may leave a value out; it asks for none it is not given.
  EXPECT_EQ(format(tr("Drops its value %1$s"), "A"), "Ohne Wert");
  EXPECT_EQ(tr("No value"), "No value");
  EXPECT_EQ(tr("Empty"), "Empty");
  EXPECT_EQ(tr("Broken"), "Broken");
  // Only one form where the rule names two: the second is English.
  EXPECT_EQ(format(trn("%1$s item", "%1$s items", 1), 1), "1 Teil");
  EXPECT_EQ(format(trn("%1$s item", "%1$s items", 4), 4), "4 items");
  EXPECT_EQ(format(trn("%1$s file", "%1$s files", 4), 4), "4 files");
  EXPECT_EQ(said(Message("Asks for more %1$s", "A")), "Asks for more A");
}

TEST(TranslateTest, ABrokenPluralRuleSaysPluralsInEnglish) {
  const auto bytes = moBytes(
      {{"", header("nplurals=2; plural=n +;")},
       {"Fine", "Gut"},
       {std::string("%1$s item\0%1$s items", 21), std::string("%1$s Teil\0%1$s Teile", 20)}});
  const auto language = Language::fromCatalog("de", bytes);
  ASSERT_TRUE(language);
  const LanguageScope scope(*language);
  EXPECT_EQ(tr("Fine"), "Gut");
  EXPECT_EQ(trn("%1$s item", "%1$s items", 1), "%1$s item");
  EXPECT_EQ(trn("%1$s item", "%1$s items", 2), "%1$s items");
}

TEST(TranslateTest, BytesThatAreNoCatalogMakeNoLanguage) {
  const unsigned char junk[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  EXPECT_FALSE(Language::fromCatalog("de", junk));
  EXPECT_FALSE(Language::fromCatalog("de", {}));
}

struct FillCase {
  const char* pattern;
  std::vector<std::string> values;
  const char* filled;  // null: does not fit
};

const FillCase kFills[] = {
    {"plain", {}, "plain"},
    {"%s and %s", {"a", "b"}, "a and b"},
    {"%2$s before %1$s", {"a", "b"}, "b before a"},
    {"%1$s, %1$s again", {"a"}, "a, a again"},
    {"100%% sure, %s", {"a"}, "100% sure, a"},
    {"40 % stays", {}, "40 % stays"},
    {"%d is no place", {}, "%d is no place"},
    {"ends in %", {}, "ends in %"},
    {"%0$s is no place", {}, "%0$s is no place"},
    {"%1$s of %3$s", {"a", "b"}, nullptr},
    {"%s %s", {"a"}, nullptr},
    {"values %1$s that stay", {"a", "b"}, "values a that stay"},
};

TEST(FillPatternTest, PutsEachValueInItsPlace) {
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.pattern);
    std::string out = "untouched";
    const bool fits = fillPattern(c.pattern, c.values, out);
    EXPECT_EQ(fits, c.filled != nullptr);
    EXPECT_EQ(out, c.filled ? c.filled : "untouched");
  }
}

TEST(ErrorTest, AnErrorCarriesItsMessageAndSaysItsEnglish) {
  const kel::Error error(Message("Task %1$s of program %2$s has not been downloaded.", 1, 2));
  EXPECT_STREQ(error.what(), "Task 1 of program 2 has not been downloaded.");
  const kel::Error verbatim("Task %1$s is %% as it came");
  EXPECT_STREQ(verbatim.what(), "Task %1$s is %% as it came");
  const LanguageScope german("de");
  EXPECT_EQ(said(error), "Task 1 von Programm 2 wurde nicht heruntergeladen.");
  // A text from outside (a real control's) is said as it came, even where a catalog has it.
  EXPECT_EQ(said(kel::Error("The brick does not answer.")), "The brick does not answer.");
  EXPECT_EQ(said(std::runtime_error("plain")), "plain");
  const kel::Error copy = error;
  EXPECT_EQ(said(copy), said(error));
}

}  // namespace
}  // namespace kel::text
