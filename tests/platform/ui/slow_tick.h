#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/platform/ui/test_form.h"

namespace kel::test {

// A timer whose first tick's handler runs for several of its intervals, as a slow call to the
// brick would: it notes when each tick's handler starts and when the slow one ends, so that a
// test can count the ticks that follow. The toolkit's real timer and loop deliver them.
class SlowTick {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{30};
  static constexpr int kIntervalsSlow = 5;
  static constexpr std::size_t kTicksAfter = 3;

  explicit SlowTick(TestForm& form) : form_(&form) {
    form.duringTick = [this] {
      starts_.push_back(Clock::now());
      if (starts_.size() != 1) return;
      std::this_thread::sleep_for(kInterval * kIntervalsSlow);
      slowEnd_ = Clock::now();
    };
  }
  ~SlowTick() { form_->duringTick = nullptr; }
  SlowTick(const SlowTick&) = delete;
  SlowTick& operator=(const SlowTick&) = delete;

  bool done() const noexcept { return starts_.size() > kTicksAfter; }

  // A tick that fell due during the slow handler waited and came right after it, one only: the
  // next came an interval later, and so on, with no pile of ticks in between.
  void expectAtMostOnePendingTick() const {
    ASSERT_TRUE(done());
    const auto sinceEnd = starts_[1] - slowEnd_;
    EXPECT_LT(sinceEnd, kInterval * 2 / 3) << "the tick that fell due did not wait for the handler";
    int soonAfter = 0;  // ticks within half an interval of the slow handler's end
    for (std::size_t i = 1; i < starts_.size(); ++i) {
      if (starts_[i] - slowEnd_ < kInterval / 2) ++soonAfter;
      if (i > 1) {
        EXPECT_GE(starts_[i] - starts_[i - 1], kInterval / 2) << "tick " << i << " came in a pile";
      }
    }
    EXPECT_EQ(soonAfter, 1);
  }

 private:
  TestForm* form_;
  std::vector<Clock::time_point> starts_;
  Clock::time_point slowEnd_{};
};

}  // namespace kel::test
