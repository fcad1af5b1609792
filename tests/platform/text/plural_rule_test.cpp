#include "platform/text/plural_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"

namespace kel::text {
namespace {

struct RuleCase {
  const char* name;
  const char* header;
  int forms;
  std::vector<std::pair<unsigned long, int>> numbers;  // n and the form it takes
};

// Rules as real catalogs state them: each language's forms for the numbers where they change.
const RuleCase kRules[] = {
    {"German", "nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {137, 1}}},
    {"French", "nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}}},
    {"Japanese", "nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {5, 0}}},
    {"Polish",
     "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
     3,
     {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}, {122, 1}, {0, 2}}},
    {"Russian",
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
     "n%100>=20) ? 1 : 2);",
     3,
     {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {111, 2}, {101, 0}}},
    {"Arabic",
     "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 "
     "? 4 : 5;",
     6,
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
    {"spaces and unary operators", "nplurals = 2 ;  plural = !(n == 1) ;", 2, {{1, 0}, {7, 1}}},
    {"arithmetic", "nplurals=3; plural=(n*2+1-3)/2 % 3;", 3, {{1, 0}, {2, 1}, {3, 2}, {4, 0}}},
};

class PluralRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, EachNumberTakesItsLanguagesForm) {
  const RuleCase& c = GetParam();
  const auto rule = PluralRule::parse(c.header);
  ASSERT_TRUE(rule) << c.header;
  EXPECT_EQ(rule->forms(), c.forms);
  for (const auto& [n, form] : c.numbers) EXPECT_EQ(rule->formOf(n), form) << "n = " << n;
}

INSTANTIATE_TEST_SUITE_P(Languages, PluralRuleTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

TEST(PluralRuleTest, WithoutAHeaderTheRuleIsEnglishs) {
  const PluralRule english;
  EXPECT_EQ(english.forms(), 2);
  EXPECT_EQ(english.formOf(1), 0);
  EXPECT_EQ(english.formOf(0), 1);
  EXPECT_EQ(english.formOf(2), 1);
}

TEST(PluralRuleTest, AHeaderThatStatesNoRuleIsRefused) {
  for (const char* header :
       {"", "nplurals=2;", "plural=(n != 1);", "nplurals=x; plural=0;", "nplurals=0; plural=0;",
        "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n !! 1;", "nplurals=2; plural=m;",
        "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n 1;", "nplurals=2; plural=;",
        "nplurals=999; plural=0;"}) {
    EXPECT_FALSE(PluralRule::parse(header)) << header;
  }
  // Deep nesting is refused, not followed down until the stack runs out.
  EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(5000, '(') + "n" +
                                 std::string(5000, ')') + ";"));
}

TEST(PluralRuleTest, ARuleThatNamesNoFormSaysSo) {
  // More forms than the header states, or a division by zero: the caller says English.
  const auto tooMany = PluralRule::parse("nplurals=2; plural=n;");
  ASSERT_TRUE(tooMany);
  EXPECT_EQ(tooMany->formOf(1), 1);
  EXPECT_EQ(tooMany->formOf(5), 2);
  const auto byZero = PluralRule::parse("nplurals=2; plural=n/(n-n);");
  ASSERT_TRUE(byZero);
  EXPECT_EQ(byZero->formOf(3), 2);
}

}  // namespace
}  // namespace kel::text
