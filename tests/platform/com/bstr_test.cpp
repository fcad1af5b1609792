#include "platform/com/bstr.h"

#include <gtest/gtest.h>

#include "platform/com/errors.h"

namespace kel::com {
namespace {

TEST(Bstr, RoundTripsUtf8Unchanged) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "",
      "012",
      "02",
      "a\0b"s,                         // embedded NUL
      "Verbindung? \xC3\xA4\xC3\xB6",  // two-byte sequences
      "\xE2\x82\xAC",                  // three bytes
      "\xF0\x9F\xA7\xB1",              // outside the basic plane: a surrogate pair
      "\xED\xA0\x80",                  // a lone high surrogate, in its generalised form
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    const Bstr b = Bstr::fromUtf8(text);
    EXPECT_EQ(b.toUtf8(), text);
  }
  EXPECT_EQ(Bstr::fromUtf8("a\0b"s).length(), 3u);
  EXPECT_EQ(Bstr::fromUtf8("\xF0\x9F\xA7\xB1").length(), 2u);
}

TEST(Bstr, KeepsEveryUnitOfAnyUtf16Text) {
  const std::u16string units[] = {u"",       u"02",      std::u16string(u"\0\0", 2),
                                  u"\xD800", u"\xDC00x", u"\xDBFF\xDFFF"};
  for (const auto& u : units) {
    const Bstr b{u};
    EXPECT_EQ(Bstr::fromUtf8(b.toUtf8()).units(), u);
  }
}

TEST(Bstr, IllFormedUtf8IsRefused) {
  const char* cases[] = {
      "\x80", "\xC3",      "\xC0\xAF", "\xE0\x80\xAF", "\xF5\x80\x80\x80", "\xF4\x90\x80\x80",
      "\xFF", "ab\xE2\x82"};
  for (const char* text : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    try {
      (void)Bstr::fromUtf8(text);
      ADD_FAILURE() << "accepted";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.code(), hr::invalidArg);
    }
  }
}

}  // namespace
}  // namespace kel::com
