// The persisted block the window hands the control, and the three properties it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "brick_interface/control_data.h"
#include "platform/com/errors.h"
#include "platform/com/persist.h"
#include "simulator/simulated_brick.h"
#include "tests/simulator/sim_test_support.h"
#include "tests/support/spirit1_block.h"

namespace kel::sim::test {
namespace {

std::vector<std::uint8_t> block(std::initializer_list<std::pair<std::size_t, std::uint8_t>> edits,
                                std::size_t size = brick_interface::ControlData::kSize) {
  std::vector<std::uint8_t> bytes(kel::test::kSpirit1Block.begin(), kel::test::kSpirit1Block.end());
  bytes.resize(size, 0);
  for (const auto& [at, value] : edits) bytes[at] = value;
  return bytes;
}

// `says` is a part of the expected error text, not the whole of it.
struct BadBlock {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* says;
};
// GoogleTest finds this function through the type's namespace and prints the case by name instead
// of dumping its bytes.
void PrintTo(const BadBlock& c, std::ostream* out) {
  *out << c.name;
}

// The numbers in the block are little-endian. Setting byte 2 to 2 turns version 0x00010000 into
// 0x00020000; bytes 4 and 5 as 0x00 and 0x80 make the width 32768, one above the largest accepted;
// four 0xFF bytes from 8 on make the height -1. Byte 13 is the second byte of the port number, so
// 1 there means 256.
const BadBlock kBadBlocks[] = {
    {"Short", block({}, 21), "has 21 bytes instead of 22."},
    {"Long", block({}, 23), "has 23 bytes instead of 22."},
    {"OneByte", block({}, 1), "has 1 bytes instead of 22."},
    {"NextVersion", block({{2, 0x02}}), "version 0x00020000; only version 0x00010000 can be read."},
    {"ZeroVersion", block({{2, 0x00}}), "version 0x00000000"},
    {"ByteSwappedVersion", block({{0, 0x01}, {2, 0x00}}), "version 0x00000001"},
    {"ZeroWidth", block({{4, 0}, {5, 0}}), "size of the brick control (0 x 1720"},
    {"NegativeHeight", block({{8, 0xFF}, {9, 0xFF}, {10, 0xFF}, {11, 0xFF}}), "(1931 x -1 "},
    {"HugeWidth", block({{4, 0x00}, {5, 0x80}}), "(32768 x 1720"},
    {"ComPort", block({{13, 0x01}}), "ComPortNo 256 is not valid"},
    {"LinkType", block({{16, 3}}), "LinkType 3 is not valid"},
    {"PBrick", block({{18, 2}}), "PBrick 2 is not valid"},
};

class BadBlockTest : public ::testing::TestWithParam<BadBlock> {};

TEST_P(BadBlockTest, MakesCreationFailWithAClearError) {
  com::ClassRegistry registry;
  registerSimulatedBrick(registry);
  try {
    registry.createLoaded(brick_interface::kSpiritClsid, GetParam().bytes);
    FAIL() << "the block was accepted";
  } catch (const com::ExceptionError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().says));
    EXPECT_EQ(error.source(), kErrorSource);
  }
}

// The names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(SavedState, BadBlockTest, ::testing::ValuesIn(kBadBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

// `settings` lists port, link type and brick in that order, the same order in which the test
// compares them.
struct GoodBlock {
  const char* name;
  std::vector<std::uint8_t> bytes;
  Settings settings;
  std::int32_t width, height;
};
void PrintTo(const GoodBlock& c, std::ostream* out) {
  *out << c.name;
}

// An empty vector means that nothing was saved and must give the same values as the good block,
// whereas a block of one byte is refused above. In LargestOfEach, bytes 0xFF and 0x7F make the
// width 32767, the last one accepted, while the height is the smallest, 1.
const GoodBlock kGoodBlocks[] = {
    {"TheWindowsBlock", block({}), {0, 1, 1}, 1931, 1720},
    {"NoBlockAtAll", {}, {0, 1, 1}, 1931, 1720},
    {"OtherSettings", block({{12, 7}, {16, 2}, {18, 0}}), {7, 2, 0}, 1931, 1720},
    {"LargestOfEach",
     block({{12, 255}, {4, 0xFF}, {5, 0x7F}, {8, 1}, {9, 0}}),
     {255, 1, 1},
     32767,
     1},
    {"ReservedBytesAreIgnored", block({{20, 0xAB}, {21, 0xCD}}), {0, 1, 1}, 1931, 1720},
};

class GoodBlockTest : public ::testing::TestWithParam<GoodBlock> {};

TEST_P(GoodBlockTest, GivesItsSettingsToTheProperties) {
  const GoodBlock& c = GetParam();
  com::ClassRegistry registry;
  registerSimulatedBrick(registry);
  com::ComPtr<com::Unknown> object = registry.createLoaded(brick_interface::kSpiritClsid, c.bytes);
  com::ComPtr<com::Dispatch> dispatch;
  ASSERT_EQ(object.query(dispatch), com::hr::ok);
  const std::pair<com::DispId, std::int32_t> expected[] = {{op::ComPortNo, c.settings.comPortNo},
                                                           {op::LinkType, c.settings.linkType},
                                                           {op::PBrick, c.settings.pBrick}};
  for (const auto& [member, value] : expected) {
    com::Variant result;
    EXPECT_EQ(dispatch->invoke(member, com::InvokeKind::propertyGet, {}, &result, nullptr),
              com::hr::ok);
    EXPECT_EQ(result, com::Variant::i4(value)) << "property " << member;
  }
  const auto& data = static_cast<SimulatedBrick*>(dispatch.get())->savedState();
  EXPECT_EQ(data.extentWidth, c.width);
  EXPECT_EQ(data.extentHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(SavedState, GoodBlockTest, ::testing::ValuesIn(kGoodBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

using PropertyFixture = ControlFixture;

TEST_F(PropertyFixture, PutChecksTheValueAndGetReadsItBack) {
  struct Case {
    com::DispId member;
    com::Variant value;
    com::HResult code;
    std::int32_t after;
  };
  // The rows run in order against one control, and `after` depends on the rows before. Port -1 is
  // refused, so the 4 from the previous row must remain. The value 70000 does not fit 16 bits, yet
  // it must be refused as an invalid setting and not with the overflow code.
  const Case cases[] = {
      {op::ComPortNo, com::Variant::i4(3), com::hr::ok, 3},
      {op::ComPortNo, I2(4), com::hr::ok, 4},  // coerced, as a client may send any integer
      {op::ComPortNo, com::Variant::i4(-1), com::hr::exception, 4},
      {op::LinkType, com::Variant::i4(0), com::hr::ok, 0},
      {op::LinkType, com::Variant::i4(3), com::hr::exception, 0},
      {op::PBrick, com::Variant::i4(0), com::hr::ok, 0},
      {op::PBrick, Str("one"), com::hr::typeMismatch, 0},
      {op::PBrick, com::Variant::i4(70000), com::hr::exception, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("property " + std::to_string(c.member));
    com::ExcepInfo excep;
    const std::vector<com::Variant> args{c.value};
    EXPECT_EQ(dispatch->invoke(c.member, com::InvokeKind::propertyPut, args, nullptr, &excep),
              c.code);
    if (c.code == com::hr::exception) {
      EXPECT_THAT(excep.description, ::testing::HasSubstr("is not valid: use"));
    }
    com::Variant result;
    // Read back after refused puts too, which shows that a refusal leaves the old value in place.
    ASSERT_EQ(dispatch->invoke(c.member, com::InvokeKind::propertyGet, {}, &result, nullptr),
              com::hr::ok);
    EXPECT_EQ(result, com::Variant::i4(c.after));
  }
}

TEST_F(PropertyFixture, PropertiesAreNotMethodsAndTakeTheirOwnArgumentCounts) {
  EXPECT_EQ(invoke(op::ComPortNo, {}, com::InvokeKind::method).code, com::hr::memberNotFound);
  // A get takes no argument and a put takes exactly one; here the get has one too many and, below,
  // the put has none.
  EXPECT_EQ(invoke(op::LinkType, {I2(1)}, com::InvokeKind::propertyGet).code,
            com::hr::badParamCount);
  EXPECT_EQ(invoke(op::PBrick, {}, com::InvokeKind::propertyPut).code, com::hr::badParamCount);
  // The reverse of the first check: a method cannot be reached with a property kind.
  EXPECT_EQ(invoke(op::OpenLink, {}, com::InvokeKind::propertyGet).code, com::hr::memberNotFound);
}

TEST_F(PropertyFixture, TheStateIsLoadedOnce) {
  com::ComPtr<com::PersistData> persist;
  ASSERT_EQ(object.query(persist), com::hr::ok);
  com::ExcepInfo excep;
  // The block handed over is the good one, so the refusal must come from the repeated load and not
  // from the contents.
  EXPECT_EQ(persist->load(kel::test::kSpirit1Block, &excep), com::hr::exception);
  EXPECT_EQ(excep.description, "The brick control has loaded its saved state already.");
}

}  // namespace
}  // namespace kel::sim::test
