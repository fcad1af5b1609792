/*
 * Checks widen and narrow against the same table in both directions, then their answer to broken
 * input.
 */
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

#include <string>

// The program's UTF-8 and the system's UTF-16, both ways.
namespace {

using namespace std::string_literals;

TEST(WideText, WellFormedTextGoesBothWaysUnchanged) {
  struct Case {
    const char* name;
    std::string utf8;
    std::wstring utf16;
  };
  // Literals are split after a hex escape because the escape would swallow a following "e" as one
  // more digit. The s suffix keeps the text behind the NUL.
  const Case cases[] = {
      {"nothing", "", L""},
      {"ASCII", "Start Task", L"Start Task"},
      {"two bytes",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       L"Gr\u00FC\u00DFe"},
      {"three bytes", "\xE2\x82\xAC 5", L"\u20AC 5"},
      {"beyond the first plane: a surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
      {"an embedded NUL", "a\0b"s, L"a\0b"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kel::widen(c.utf8), c.utf16);
    EXPECT_EQ(kel::narrow(c.utf16), c.utf8);
  }
}

TEST(WideText, IllFormedTextBecomesTheReplacementCharacter) {
  EXPECT_EQ(kel::widen("a\xFF"
                       "b"),
            L"a\uFFFDb");
  // The first two bytes of a three-byte sequence give one replacement character together, not one
  // each.
  EXPECT_EQ(kel::widen("\xE2\x82"), L"\uFFFD") << "cut short";
  EXPECT_EQ(kel::narrow(L"a\xD800"), "a\xEF\xBF\xBD") << "a lone surrogate";
}

}  // namespace
