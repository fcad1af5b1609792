#include "platform/text/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/platform/text/mo_writer.h"
#include "tests/support/case_name.h"

namespace kel::text {
namespace {

using testing::header;
using testing::moBytes;

std::vector<unsigned char> sample() {
  return moBytes({{"", header()},
                  {"Pause", "Anhalten"},
                  {"clock\x04Step", "Schritt"},
                  {std::string("%1$s pass\0%1$s passes", 21),
                   std::string("%1$s Durchlauf\0%1$s Durchläufe", 31)},
                  {"Zebra", "Zebra"}});
}

TEST(MoCatalogTest, FindsEveryKindOfEntry) {
  const auto bytes = sample();
  const auto catalog = MoCatalog::read(bytes);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->find({}, "Pause"), "Anhalten");
  EXPECT_EQ(catalog->find("clock", "Step"), "Schritt");
  EXPECT_EQ(catalog->find({}, "%1$s pass"),
            std::string_view("%1$s Durchlauf\0%1$s Durchläufe", 31));
  EXPECT_EQ(catalog->find({}, "Zebra"), "Zebra");
  EXPECT_EQ(catalog->header("Plural-Forms"), "nplurals=2; plural=(n != 1);");
  // A context is part of the key: the same English without it, or in another, is not there.
  EXPECT_FALSE(catalog->find({}, "Step"));
  EXPECT_FALSE(catalog->find("menu", "Step"));
  EXPECT_FALSE(catalog->find({}, "Paus"));
  EXPECT_FALSE(catalog->find({}, "Pause "));
  EXPECT_FALSE(catalog->find({}, "%1$s passes"));
}

TEST(MoCatalogTest, ReadsACatalogOfTheOtherByteOrder) {
  auto bytes = sample();
  // Every word of the header and the tables turned round, as a big-endian machine writes them.
  const std::size_t words = 7 + 4 * 5;
  for (std::size_t i = 0; i < words; ++i)
    std::reverse(bytes.begin() + 4 * i, bytes.begin() + 4 * i + 4);
  const auto catalog = MoCatalog::read(bytes);
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->find("clock", "Step"), "Schritt");
}

// A damaged catalog: what the damage does to it, and what still reads.
struct Damage {
  const char* name;
  std::function<void(std::vector<unsigned char>&)> apply;
  bool readable;  // the catalog as a whole
  bool pauseFound;
};

// Named by its case, so that gtest need not print the struct's bytes (padding among them).
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void putWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}
std::uint32_t wordAt(const std::vector<unsigned char>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
// Entries sort as: "", "%1$s pass", "Pause", "Zebra", "clock\x04Step"; Pause is the third.
constexpr std::size_t kPauseTranslation = 28 + 5 * 8 + 2 * 8;

const Damage kDamage[] = {
    {"cut to its header", [](auto& b) { b.resize(20); }, false, false},
    {"wrong magic number", [](auto& b) { b[0] ^= 0xff; }, false, false},
    {"a later major revision", [](auto& b) { putWord(b, 4, 0x00010000); }, false, false},
    {"tables beyond its end", [](auto& b) { putWord(b, 8, 0x10000000); }, false, false},
    {"a translation beyond its end",
     [](auto& b) { putWord(b, kPauseTranslation + 4, static_cast<std::uint32_t>(b.size())); }, true,
     false},
    {"a translation without its zero",
     [](auto& b) { b[wordAt(b, kPauseTranslation + 4) + 8] = 'x'; }, true, false},
    {"a translation that is no UTF-8", [](auto& b) { b[wordAt(b, kPauseTranslation + 4)] = 0xc3; },
     true, false},
    {"an empty translation", [](auto& b) { putWord(b, kPauseTranslation, 0); }, true, false},
    {"an original beyond its end", [](auto& b) { putWord(b, 28 + 2 * 8 + 4, 0xfffffff0); }, true,
     false},
    {"another charset",
     [](auto& b) {
       const std::string_view utf8 = "UTF-8";
       auto at = std::search(b.begin(), b.end(), utf8.begin(), utf8.end());
       std::memcpy(&*at, "KOI-8", 5);
     },
     false, false},
    {"cut in the middle of its strings", [](auto& b) { b.resize(b.size() - 14); }, true, true},
};

class MoCatalogDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(MoCatalogDamageTest, LosesWhatIsDamagedAndNoMore) {
  auto bytes = sample();
  GetParam().apply(bytes);
  const auto catalog = MoCatalog::read(bytes);
  ASSERT_EQ(catalog.has_value(), GetParam().readable);
  if (!catalog) return;
  EXPECT_EQ(catalog->find({}, "Pause").has_value(), GetParam().pauseFound);
  // Whatever else it finds lies inside the bytes.
  for (const char* key : {"", "Zebra", "%1$s pass"}) {
    if (const auto found = catalog->find({}, key)) {
      EXPECT_GE(reinterpret_cast<const unsigned char*>(found->data()), bytes.data());
      EXPECT_LE(reinterpret_cast<const unsigned char*>(found->data() + found->size()),
                bytes.data() + bytes.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, MoCatalogDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return kel::testing::caseName(info.param.name); });

TEST(MoCatalogTest, AnyBytesReadWithoutReachingBeyondThem) {
  // Every prefix of a catalog: none may read past its end (the sanitizers watch).
  const auto whole = sample();
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<long>(size));
    if (const auto catalog = MoCatalog::read(part)) {
      (void)catalog->find({}, "Pause");
      (void)catalog->find("clock", "Step");
      (void)catalog->header("Plural-Forms");
    }
  }
}

TEST(Utf8Test, TellsWellFormedFromBroken) {
  EXPECT_TRUE(isUtf8("Schritt"));
  EXPECT_TRUE(isUtf8("Durchläufe €𝄞"));
  for (const char* broken :
       {"\xc3", "\xc3\x28", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"}) {
    EXPECT_FALSE(isUtf8(broken)) << broken;
  }
}

}  // namespace
}  // namespace kel::text
