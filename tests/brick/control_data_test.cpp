/*
 * Checks how ControlData splits a saved control state into version, extent and the control's own
 * bytes.
 */
#include "brick/control_data.h"

#include <gtest/gtest.h>

#include "tests/support/recording_control.h"

namespace kel::brick {
namespace {

TEST(ControlData, ReadsVersionAndExtentAsLittleEndianWords) {
  constexpr const ControlData& state = kel::test::kSpirit1State;
  static_assert(state.version() == 0x00010000);
  // 73 * 2540 / 96 = 1931.46 and 65 * 2540 / 96 = 1719.79, each rounded to the nearest whole
  // number.
  EXPECT_EQ(state.extentWidth(), 1931u);   // 73 px at 96 dpi in 1/100 mm
  EXPECT_EQ(state.extentHeight(), 1720u);  // 65 px
  ASSERT_EQ(state.ownBytes().size(), 10u);
  EXPECT_EQ(state.ownBytes()[4], 0x01);
  EXPECT_EQ(state.bytes().size(), 22u);
}

}  // namespace
}  // namespace kel::brick
