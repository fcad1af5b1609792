#include "platform/ui/headless/fake_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kel::ui::headless::FakeClock;
using std::chrono::milliseconds;

class FakeClockTest : public testing::Test {
 protected:
  FakeClock::Clock::time_point at(int ms) const { return start + milliseconds(ms); }
  // Notes which alarm went off and when.
  std::function<void()> note(const std::string& name) {
    return [this, name] {
      fired.push_back(
          name + "@" +
          std::to_string(std::chrono::duration_cast<milliseconds>(clock.now() - start).count()));
    };
  }

  FakeClock::Clock::time_point start{std::chrono::hours(1)};
  FakeClock clock{start};
  std::vector<std::string> fired;
};

TEST_F(FakeClockTest, AlarmsGoOffInTimeOrderEachAtItsOwnMoment) {
  FakeClock::Alarm late(clock, note("late"));
  FakeClock::Alarm early(clock, note("early"));
  FakeClock::Alarm tieFirst(clock, note("tieFirst"));
  FakeClock::Alarm tieSecond(clock, note("tieSecond"));
  late.setAt(at(300));
  tieSecond.setAt(at(200));
  early.setAt(at(100));
  tieFirst.setAt(at(200));  // set later than tieSecond, so it goes off after it

  clock.advance(milliseconds(99));
  EXPECT_TRUE(fired.empty());
  clock.advance(milliseconds(400 - 99));
  EXPECT_EQ(fired,
            (std::vector<std::string>{"early@100", "tieSecond@200", "tieFirst@200", "late@300"}));
  EXPECT_EQ(clock.now(), at(400));
  EXPECT_FALSE(late.due());
}

TEST_F(FakeClockTest, AnAlarmSetWhileFiringGoesOffInTheSameAdvance) {
  FakeClock::Alarm* self = nullptr;
  int rounds = 0;
  FakeClock::Alarm repeating(clock, [&] {
    fired.push_back(
        std::to_string(std::chrono::duration_cast<milliseconds>(clock.now() - start).count()));
    if (++rounds < 10) self->setAt(clock.now() + milliseconds(200));
  });
  self = &repeating;
  repeating.setAt(at(200));
  clock.advance(milliseconds(650));
  EXPECT_EQ(fired, (std::vector<std::string>{"200", "400", "600"}));
  EXPECT_EQ(repeating.due(), at(800));
}

TEST_F(FakeClockTest, OverdueAlarmsGoOffAtOnceWithoutTurningTimeBack) {
  clock.advance(milliseconds(500));
  FakeClock::Alarm overdue(clock, note("overdue"));
  overdue.setAt(at(100));
  EXPECT_TRUE(fired.empty());  // not inside the call that set it
  clock.advance(milliseconds(0));
  EXPECT_EQ(fired, std::vector<std::string>{"overdue@500"});
}

TEST_F(FakeClockTest, CancelledReplacedAndDestroyedAlarmsDoNotGoOff) {
  FakeClock::Alarm cancelled(clock, note("cancelled"));
  FakeClock::Alarm replaced(clock, note("replaced"));
  cancelled.setAt(at(100));
  cancelled.cancel();
  replaced.setAt(at(100));
  replaced.setAt(at(300));
  {
    FakeClock::Alarm gone(clock, note("gone"));
    gone.setAt(at(50));
  }
  clock.advance(milliseconds(1000));
  EXPECT_EQ(fired, std::vector<std::string>{"replaced@300"});
}

}  // namespace
