#include "platform/text/language_choice.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/platform/text/mo_writer.h"
#include "tests/support/case_name.h"

namespace kel::text {
namespace {

struct ChoiceCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* language;  // the one the program speaks
};

// Named by its case, so that gtest need not print the struct's bytes (padding among them).
void PrintTo(const ChoiceCase& choice, std::ostream* out) { *out << choice.name; }

// The variables as a person's session sets them, and the language that follows from them.
const ChoiceCase kChoices[] = {
    {"nothing set", {}, "en"},
    {"LANG German", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"LANG German of Austria", {{"LANG", "de_AT.UTF-8"}}, "de"},
    {"LANG with a modifier", {{"LANG", "de_DE@euro"}}, "de"},
    {"LANG language only", {{"LANG", "de"}}, "de"},
    {"LANG English", {{"LANG", "en_GB.UTF-8"}}, "en"},
    {"LC_ALL C over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, "en"},
    {"LC_ALL C.UTF-8 over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, "en"},
    {"LC_ALL POSIX over LANGUAGE",
     {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}},
     "en"},
    {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de"},
    {"LC_ALL over LC_MESSAGES", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "de_CH.UTF-8"}}, "de"},
    {"an empty LC_ALL counts as unset", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
    {"LANGUAGE over LANG", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de"}}, "de"},
    {"LANGUAGE ignored under C", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "en"},
    {"LANGUAGE ignored without a locale", {{"LANGUAGE", "de"}}, "en"},
    {"LANGUAGE list, first uncarried", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:de"}}, "de"},
    {"LANGUAGE list with empty entries", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "::de_DE:"}}, "de"},
    {"LANGUAGE English first", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}, "en"},
    {"LANGUAGE of uncarried languages only",
     {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:it"}},
     "en"},
    {"an unknown locale", {{"LANG", "xx_YY.UTF-8"}}, "en"},
    {"a made-up locale", {{"LANG", "klingon"}}, "en"},
    {"a name that only starts like a catalog's", {{"LANG", "dex_DE"}}, "en"},
};

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, SpeaksWhatTheVariablesAskFor) {
  const auto& variables = GetParam().environment;
  const auto wanted = wantedLanguages([&](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  });
  EXPECT_EQ(pickLanguage(wanted, builtInLanguages()).code(), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Environments, LanguageChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

TEST(LanguageChoiceTest, TheMostParticularCatalogWins) {
  // A catalog for Austria beside the German one: an Austrian gets it, a Swiss the German.
  const auto bytes = testing::moBytes({{"", testing::header()}, {"January", "Jänner"}});
  const auto austrian = Language::fromCatalog("de_AT", bytes);
  ASSERT_TRUE(austrian);
  const std::vector<Language> available{*findLanguage("de"), *austrian};
  EXPECT_EQ(pickLanguage(std::vector<std::string>{"de_AT.UTF-8"}, available).code(), "de_AT");
  EXPECT_EQ(pickLanguage(std::vector<std::string>{"de_CH"}, available).code(), "de");
  EXPECT_EQ(pickLanguage(std::vector<std::string>{}, available).code(), "en");
}

}  // namespace
}  // namespace kel::text
