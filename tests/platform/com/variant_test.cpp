/*
 * Pins down how a Variant is made, converted and compared. The core is a table in which a row
 * holds one value and what toI2, toBool and toI4 must give for it, and one loop runs the three
 * conversions on each row. A missing expectation means that the conversion must throw a
 * SystemError with a particular code. Equality is tested apart because it is stricter than
 * conversion: values that convert alike may still differ.
 */
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/com/errors.h"

namespace kel::com {
namespace {

TEST(Variant, NamedConstructorsGiveTheirTypes) {
  EXPECT_EQ(Variant().type(), VarType::empty);
  EXPECT_EQ(Variant::i2(5).type(), VarType::i2);
  EXPECT_EQ(Variant::i4(5).type(), VarType::i4);
  EXPECT_EQ(Variant::boolean(true).type(), VarType::boolean);
  EXPECT_EQ(Variant::bstr("02").type(), VarType::bstr);
  // These numbers are the type tags of the system's own VARIANT, so reordering the enum must not
  // shift them.
  EXPECT_EQ(static_cast<int>(VarType::boolean), 11);
  EXPECT_EQ(static_cast<int>(VarType::bstr), 8);
  // A boolean is made as all bits set or none.
  EXPECT_EQ(Variant::boolean(true).boolBits(), -1);
  EXPECT_EQ(Variant::boolean(false).boolBits(), 0);
}

// Each row: a value and what each conversion gives (nullopt: type mismatch, or overflow where
// marked).
struct Coercion {
  const char* name;
  Variant value;
  std::optional<std::int16_t> i2;
  std::optional<bool> boolean;
  std::optional<std::int32_t> i4;
  // Tells the two reasons for an empty i2 apart. "40000" is a number that 16 bits cannot hold, so
  // it overflows, while "abc" is no number and is a type mismatch.
  bool i2Overflows = false;
};

TEST(Variant, CoercesAsTheSystemsStandardCoercionDoes) {
  const Coercion cases[] = {
      {"i2 -1", Variant::i2(-1), -1, true, -1},
      {"i2 0", Variant::i2(0), 0, false, 0},
      {"i2 32767", Variant::i2(32767), 32767, true, 32767},
      {"i2 -32768", Variant::i2(-32768), -32768, true, -32768},
      {"i4 in range", Variant::i4(-32768), -32768, true, -32768},
      {"i4 too big", Variant::i4(32768), std::nullopt, true, 32768, true},
      {"i4 too small", Variant::i4(-32769), std::nullopt, true, -32769, true},
      {"bool bits 1", Variant::booleanBits(1), -1, true, -1},
      {"bool false", Variant::boolean(false), 0, false, 0},
      {"bool odd bits", Variant::booleanBits(0x100), -1, true, -1},
      // As the system's standard coercion reads them.
      {"empty", Variant(), 0, false, 0},
      {"bstr number", Variant::bstr("1"), 1, true, 1},
      {"bstr with blanks and sign", Variant::bstr(" -12\t"), -12, true, -12},
      {"bstr zero", Variant::bstr("0"), 0, false, 0},
      {"bstr half rounds to even", Variant::bstr("2.5"), 2, true, 2},
      {"bstr half rounds up to even", Variant::bstr("3.5"), 4, true, 4},
      {"bstr fraction is true", Variant::bstr("0.25"), 0, true, 0},
      {"bstr too big for i2", Variant::bstr("40000"), std::nullopt, true, 40000, true},
      {"bstr True", Variant::bstr("True"), std::nullopt, true, std::nullopt},
      {"bstr false", Variant::bstr("false"), std::nullopt, false, std::nullopt},
      {"bstr no number", Variant::bstr("abc"), std::nullopt, std::nullopt, std::nullopt},
      {"bstr infinity", Variant::bstr("inf"), std::nullopt, std::nullopt, std::nullopt},
      {"bstr empty", Variant::bstr(""), std::nullopt, std::nullopt, std::nullopt},
  };
  // Catches SystemError alone: an exception of another type leaves the lambda and fails the test.
  auto expectCode = [](const std::function<void()>& f, HResult code) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.code(), code);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.i2) {
      // A true boolean becomes -1 whatever bits it holds, so 0x100 gives -1 and not 256.
      EXPECT_EQ(c.value.toI2(), *c.i2);
    } else {
      expectCode([&] { (void)c.value.toI2(); }, c.i2Overflows ? hr::overflow : hr::typeMismatch);
    }
    if (c.boolean) {
      // Truth is judged before rounding: "0.25" is 0 as an i2 but still true. The words "True" and
      // "false" convert here although they are no numbers.
      EXPECT_EQ(c.value.toBool(), *c.boolean);
    } else {
      expectCode([&] { (void)c.value.toBool(); }, hr::typeMismatch);
    }
    if (c.i4) {
      EXPECT_EQ(c.value.toI4(), *c.i4);
    } else {
      expectCode([&] { (void)c.value.toI4(); }, hr::typeMismatch);
    }
  }
  // The text comes back as it was stored, with its leading zero, and the next line shows that a
  // number is not turned into text.
  EXPECT_EQ(Variant::bstr("02").toBstr().toUtf8(), "02");
  EXPECT_THROW((void)Variant::i2(2).toBstr(), SystemError);
}

TEST(Variant, EqualityComparesTypeAndValue) {
  EXPECT_EQ(Variant::i2(3), Variant::i2(3));
  EXPECT_NE(Variant::i2(3), Variant::i4(3));
  // The stored bits are compared, -1 against 1, although both values convert to true.
  EXPECT_NE(Variant::boolean(true), Variant::booleanBits(1));
  EXPECT_EQ(Variant::bstr("02"), Variant::bstr("02"));
}

}  // namespace
}  // namespace kel::com
