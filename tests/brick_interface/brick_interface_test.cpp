// The brick control's interface against the values every brick control and its binding share.
// They are written out here again on purpose, so that a slip in the one table the program is
// built from cannot pass: the binding and the simulated brick would both carry it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brick_interface/control_data.h"
#include "brick_interface/events.h"
#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "brick_interface/properties.h"

namespace kel::brick_interface {
namespace {

TEST(BrickInterface, IdentityIsTheBrickControls) {
  EXPECT_EQ(kSpiritClsid.toString(), "{F1018E83-A196-11CF-B6FA-80D8E6F30000}");
  EXPECT_EQ(kDSpiritIid.toString(), "{D6CD40C1-A522-11D0-9800-D3C9B35D2C47}");
  EXPECT_EQ(kDSpiritEventsIid.toString(), "{D6CD40C2-A522-11D0-9800-D3C9B35D2C47}");
}

// A row's parameters as letters: N a 16-bit number, L an output list.
std::string letters(std::span<const Param> params) {
  std::string text;
  for (const Param p : params) text += p == Param::int16 ? 'N' : 'L';
  return text;
}

// 2 a 16-bit number, 4 a 32-bit one, S a string passed by reference.
std::string letters(std::span<const EventParam> params) {
  std::string text;
  for (const EventParam p : params) {
    text += p == EventParam::int16 ? '2' : p == EventParam::int32 ? '4' : 'S';
  }
  return text;
}

struct OperationCase {
  std::string_view name;
  com::DispId dispid;
  std::string_view params;
  Result result;
};

constexpr Result B = Result::boolean;
constexpr Result I = Result::int16;

// clang-format off
constexpr OperationCase kExpectedOperations[] = {
    {"ReadValue",         4, "NN",    I},
    {"CloseTaskBlock",    6, "",      I},
    {"RunTask",          14, "N",     B},
    {"SwitchOn",         17, "L",     B},
    {"SwitchOff",        18, "L",     B},
    {"SetDirectionA",    19, "L",     B},
    {"SetDirectionB",    20, "L",     B},
    {"OpenLink",         22, "",      B},
    {"SetVariable",      25, "NNN",   B},
    {"AddToVariable",    27, "NNN",   B},
    {"ProbeLinkA",       37, "",      B},
    {"OpenTaskBlock",    39, "N",     B},
    {"SetupSensor",      42, "NN",    B},
    {"SetupSensorMode",  43, "NNN",   B},
    {"SelectProgram",    48, "N",     B},
    {"OpenElseBranch",   51, "",      B},
    {"CloseIfBlock",     52, "",      B},
    {"CloseRepeatBlock", 53, "",      B},
    {"CloseWhileBlock",  54, "",      B},
    {"OpenIfBlock",      55, "NNNNN", B},
    {"OpenWhileBlock",   56, "NNNNN", B},
    {"Delay",            59, "NN",    B},
    {"OpenRepeatBlock",  60, "NN",    B},
    {"ProbeLinkB",       77, "",      B},
    {"ProbeLinkC",       79, "",      B},
    {"CloseLink",        85, "",      B},
};
// clang-format on

TEST(BrickInterface, TheTwentySixOperationsWithTheirIdsKindsAndResults) {
  ASSERT_EQ(kOperations.size(), std::size(kExpectedOperations));
  for (std::size_t n = 0; n < kOperations.size(); ++n) {
    const OperationCase& want = kExpectedOperations[n];
    const Operation& got = kOperations[n];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.dispid, want.dispid);
    EXPECT_EQ(letters(got.parameters()), want.params);
    EXPECT_EQ(got.result, want.result);
    // Found by its dispatch id, as a control serving a call finds it.
    EXPECT_EQ(findOperation(want.dispid), &got);
  }
}

TEST(BrickInterface, AnIdOfNoOperationFindsNone) {
  // Below, between and above the operations' ids, the properties' and the events' among them.
  for (const com::DispId id : {-1, 0, 1, 3, 5, 7, 21, 61, 78, 84, 86, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(findOperation(id), nullptr);
  }
}

struct EventCase {
  com::DispId dispid;
  std::string_view name;
  std::string_view params;
};

// clang-format off
constexpr EventCase kExpectedEvents[] = {
    {1, "OnInputChange",         "22"},
    {2, "OnVariableChange",      "22"},
    {3, "OnRetransmitInfo",      "2"},
    {4, "OnDownloadDone",        "22"},
    {5, "OnDownloadTime",        "4"},
    {6, "OnAsyncronBrickError",  "2S"},
    {7, "OnDownloadSize",        "4"},
    {8, "OnDownloadTimeAndSize", "44"},
    {9, "OndownloadStatus",      "442"},
};
// clang-format on

TEST(BrickInterface, TheNineEventsWithTheirIdsAndParameters) {
  ASSERT_EQ(kEvents.size(), std::size(kExpectedEvents));
  for (std::size_t n = 0; n < kEvents.size(); ++n) {
    const EventCase& want = kExpectedEvents[n];
    const EventInfo& got = kEvents[n];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.dispid, want.dispid);
    EXPECT_EQ(letters(got.parameters()), want.params);
    EXPECT_EQ(findEvent(want.dispid), &got);
  }
  EXPECT_EQ(findEvent(0), nullptr);
  EXPECT_EQ(findEvent(10), nullptr);
}

TEST(BrickInterface, TheThreePropertiesWithTheirIds) {
  struct {
    std::string_view name;
    com::DispId dispid;
  } const expected[] = {{"ComPortNo", 1}, {"LinkType", 2}, {"PBrick", 3}};
  ASSERT_EQ(kProperties.size(), std::size(expected));
  for (std::size_t n = 0; n < kProperties.size(); ++n) {
    SCOPED_TRACE(expected[n].name);
    EXPECT_EQ(kProperties[n].name, expected[n].name);
    EXPECT_EQ(kProperties[n].dispid, expected[n].dispid);
    EXPECT_EQ(findProperty(expected[n].dispid), &kProperties[n]);
  }
  EXPECT_EQ(findProperty(0), nullptr);
  EXPECT_EQ(findProperty(4), nullptr);
}

TEST(BrickInterface, SavedStateIsAVersionTheExtentAndTheControlsOwnTenBytes) {
  // Spirit1's block in the window definition.
  constexpr std::array<std::uint8_t, 22> block{0x00, 0x00, 0x01, 0x00, 0x8B, 0x07, 0x00, 0x00,
                                               0xB8, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0x01, 0x00, 0x01, 0x00, 0x00, 0x00};
  static_assert(ControlData::kSize == 22);
  EXPECT_EQ(ControlData::kVersion, 0x00010000u);
  const ControlData state(block);
  EXPECT_EQ(state.version(), 0x00010000u);
  EXPECT_EQ(state.extentWidth(), 1931u);   // 73 px at 96 dpi in 1/100 mm
  EXPECT_EQ(state.extentHeight(), 1720u);  // 65 px
  EXPECT_EQ(
      std::vector(state.ownBytes().begin(), state.ownBytes().end()),
      (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(std::vector(state.bytes().begin(), state.bytes().end()),
            std::vector(block.begin(), block.end()));
  // Read from the span a control is handed, the same.
  const ControlData received{std::span<const std::uint8_t, 22>(block)};
  EXPECT_EQ(received.version(), 0x00010000u);
  EXPECT_EQ(received.extentWidth(), 1931u);
  EXPECT_EQ(received.extentHeight(), 1720u);
}

}  // namespace
}  // namespace kel::brick_interface
