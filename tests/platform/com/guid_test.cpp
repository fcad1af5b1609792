/*
 * Checks that an id survives the trip from text to fields and back, that malformed text is
 * refused, and that comparison and hashing take in the whole value.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/com/errors.h"

namespace kel::com {
namespace {

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  const Guid id = Guid::parse("{f1018e83-a196-11cf-b6fa-80d8e6f30000}");
  EXPECT_EQ(id.data1, 0xF1018E83u);
  EXPECT_EQ(id.data2, 0xA196u);
  EXPECT_EQ(id.data3, 0x11CFu);
  EXPECT_EQ(id.data4[0], 0xB6u);
  EXPECT_EQ(id.data4[7], 0x00u);
  // Lower case digits are read, but upper case is written, so the value survives a round trip
  // while the spelling may not.
  EXPECT_EQ(id.toString(), "{F1018E83-A196-11CF-B6FA-80D8E6F30000}");
  EXPECT_EQ(Guid::parse(id.toString()), id);
  // This is evaluated by the compiler, so a literal that no longer parses as a constant breaks the
  // build.
  static_assert(Guid::literal("{00020400-0000-0000-C000-000000000046}").data1 == 0x00020400);
}

TEST(Guid, MalformedTextIsAnErrorNeverAZeroId) {
  const char* bad[] = {
      "",
      "{}",
      "F1018E83-A196-11CF-B6FA-80D8E6F30000",     // no braces
      "{F1018E83-A196-11CF-B6FA-80D8E6F3000}",    // one digit short
      "{F1018E83-A196-11CF-B6FA-80D8E6F300000}",  // one digit long
      "{F1018E83A196-11CF-B6FA-80D8E6F300000}",   // dash missing
      "{F1018E83-A196-11CF-B6FA-80D8E6F3000G}",   // not hex
      "{F1018E83-A196-11CF-B6FA_80D8E6F30000}",   // wrong separator
      "(F1018E83-A196-11CF-B6FA-80D8E6F30000)",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The two parsers report the same fault differently: tryParse with an empty optional, parse by
    // throwing.
    EXPECT_FALSE(Guid::tryParse(text).has_value());
    EXPECT_THROW(Guid::parse(text), Error);
  }
}

TEST(Guid, EqualityOrderAndHashFollowEveryByte) {
  const Guid a = Guid::parse("{D6CD40C1-A522-11D0-9800-D3C9B35D2C47}");
  const Guid b = Guid::parse("{D6CD40C2-A522-11D0-9800-D3C9B35D2C47}");
  Guid c = a;
  // Flipping the lowest bit turns the last byte from 0x47 into 0x46, so a comparison that stops
  // early would take c for a.
  c.data4[7] ^= 1;
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_LT(a, b);
  std::unordered_set<Guid> set{a, b, c, a};
  EXPECT_EQ(set.size(), 3u);
}

}  // namespace
}  // namespace kel::com
