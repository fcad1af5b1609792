#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "engine/virtual_time.h"

namespace kel::sim {

// How the brick's virtual time follows the site's real time: at a speed of 1x, 2x, 5x, 10x or
// 100x, or standing still while paused. Changing the speed or pausing never makes virtual time
// jump; it only changes how fast it goes on from the instant reached.
class VirtualClock {
 public:
  using Real = std::chrono::steady_clock::time_point;
  static constexpr std::array<int, 5> kSpeeds{1, 2, 5, 10, 100};

  // From `real` on, virtual time goes on from `at` (paused or not, at the speed set).
  void anchor(Real real, VirtualTime at);

  VirtualTime at(Real real) const;
  // The first real instant at which virtual time reaches `at`; nothing while paused.
  std::optional<Real> realAt(VirtualTime at) const;

  bool paused() const { return paused_; }
  void pause(Real real);
  void resume(Real real);
  int speed() const { return kSpeeds[speedIndex_]; }
  // Where speed() stands in kSpeeds.
  std::size_t speedIndex() const { return speedIndex_; }
  // Throws BrickError for a factor that is not one of kSpeeds.
  void setSpeed(int factor, Real real);
  // Moves virtual time ahead to `at` (never back), as a step does while paused.
  void moveTo(VirtualTime at, Real real);

 private:
  Real real0_{};
  VirtualTime virtual0_{};
  std::size_t speedIndex_ = 0;
  bool paused_ = false;
};

}  // namespace kel::sim
