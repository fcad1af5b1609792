// The brick's clock against real time: speed, pause, resume, moving ahead.
#include "engine/virtual_clock.h"

#include <gtest/gtest.h>

#include "engine/brick_error.h"

namespace kel::sim {
namespace {

using namespace std::chrono_literals;
using Real = VirtualClock::Real;

// Checks the clock arithmetic by handing a virtual clock made-up real instants, so no test waits
// or depends on the machine's time. Each test anchors a fresh clock at a fixed instant, then
// changes its speed, pauses it or moves it, and compares the reading with a value worked out by
// hand. The base lies 1000 s after the epoch, which leaves room for instants before the anchor.
constexpr Real kT0 = Real{} + 1000s;

TEST(VirtualClock, FollowsRealTimeAtItsSpeedWithoutJumping) {
  VirtualClock clock;
  clock.anchor(kT0, 250ms);
  EXPECT_EQ(clock.at(kT0 - 1s), 250ms) << "never before the anchor";
  EXPECT_EQ(clock.at(kT0 + 1500ms), 1750ms);
  clock.setSpeed(10, kT0 + 2s);  // at 2250 ms
  EXPECT_EQ(clock.at(kT0 + 2s), 2250ms);
  EXPECT_EQ(clock.at(kT0 + 3s), 12250ms);
  clock.setSpeed(100, kT0 + 3s);
  EXPECT_EQ(clock.at(kT0 + 3s + 10ms), 13250ms);
  clock.setSpeed(1, kT0 + 4s);
  // At 3 s the clock reads 12250 ms; one second at 100x adds 100000 ms, and the last second at 1x
  // adds 1 s.
  EXPECT_EQ(clock.at(kT0 + 5s), 112250ms + 1s);
  EXPECT_EQ(clock.speed(), 1);
  EXPECT_EQ(clock.speedIndex(), 0u) << "a refused speed leaves the slider where it was";
}

TEST(VirtualClock, PauseHoldsTimeAndResumeGoesOnFromThere) {
  VirtualClock clock;
  clock.anchor(kT0, 0ms);
  clock.setSpeed(5, kT0);
  clock.pause(kT0 + 1s);
  EXPECT_TRUE(clock.paused());
  EXPECT_EQ(clock.at(kT0 + 1h), 5s);
  EXPECT_EQ(clock.realAt(6s), std::nullopt) << "nothing is ever due while paused";
  clock.pause(kT0 + 2s);  // a second pause changes nothing
  clock.resume(kT0 + 10s);
  EXPECT_FALSE(clock.paused());
  EXPECT_EQ(clock.at(kT0 + 10s), 5s);
  EXPECT_EQ(clock.at(kT0 + 11s), 10s);
  clock.resume(kT0 + 20s);  // so does a second resume
  // Running at 5x since 10 s gives 5 s + 50 s. A resume that started again from the held time
  // would read 5 s here.
  EXPECT_EQ(clock.at(kT0 + 20s), 55s);
}

TEST(VirtualClock, RealAtIsTheFirstRealInstantThatReachesTheTime) {
  for (const int speed : VirtualClock::kSpeeds) {
    SCOPED_TRACE(speed);
    VirtualClock clock;
    clock.anchor(kT0, 3ms);
    clock.setSpeed(speed, kT0);
    EXPECT_EQ(VirtualClock::kSpeeds[clock.speedIndex()], speed) << "the speed slider's place";
    for (const VirtualTime target : {3ms, 4ms, 500ms, 1001ms, 123457ms}) {
      const Real real = *clock.realAt(target);
      EXPECT_GE(clock.at(real), target);
      // The starting time is left out because the clock already reads 3 ms before its anchor, so
      // no earlier instant reads less.
      if (target > 3ms) {
        EXPECT_LT(clock.at(real - 1ns), target);
      }
    }
    EXPECT_EQ(clock.realAt(1ms), kT0) << "a time already passed is due at once";
  }
}

TEST(VirtualClock, MovesOnlyAheadAndRefusesSpeedsItDoesNotOffer) {
  VirtualClock clock;
  clock.anchor(kT0, 0ms);
  clock.pause(kT0 + 2s);
  // Moving works while paused too: the held 2 s becomes 5 s and stays there.
  clock.moveTo(5s, kT0 + 3s);
  EXPECT_EQ(clock.at(kT0 + 4s), 5s);
  clock.moveTo(1s, kT0 + 4s);
  EXPECT_EQ(clock.at(kT0 + 4s), 5s) << "the clock never goes back";
  try {
    clock.setSpeed(3, kT0);
    FAIL() << "3x accepted";
  } catch (const BrickError& error) {
    EXPECT_STREQ(error.what(), "The brick's clock runs at 1x, 2x, 5x, 10x or 100x, not at 3x.");
  }
  EXPECT_EQ(clock.speed(), 1);
  EXPECT_EQ(clock.speedIndex(), 0u) << "a refused speed leaves the slider where it was";
}

}  // namespace
}  // namespace kel::sim
