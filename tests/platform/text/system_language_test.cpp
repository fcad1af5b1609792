#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/language_choice.h"

// The language this process speaks when it chooses the system's, as a person's session starts
// it: the runner sets the session's locale and KEL_EXPECTED_LANGUAGE to the code that locale must
// give (CTest on Linux, scripts/windows-test.sh under Wine, where the locale becomes the user's
// interface language). Without that variable there is nothing to compare with.
namespace kel::text {
namespace {

TEST(SystemLanguage, IsTheOneTheSessionAsksFor) {
  const char* expected = std::getenv("KEL_EXPECTED_LANGUAGE");
  if (!expected) GTEST_SKIP() << "started without KEL_EXPECTED_LANGUAGE";
  std::string wanted;
  for (const std::string& name : systemWantedLanguages()) wanted += name + " ";
  EXPECT_EQ(useSystemLanguage().code(), expected) << "the system asks for: " << wanted;
  useLanguage(Language::english());
}

}  // namespace
}  // namespace kel::text
