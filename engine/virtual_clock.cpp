#include "engine/virtual_clock.h"

#include <algorithm>
#include <string>

#include "engine/brick_error.h"

namespace kel::sim {

void VirtualClock::anchor(Real real, VirtualTime at) {
  real0_ = real;
  virtual0_ = at;
}

VirtualTime VirtualClock::at(Real real) const {
  if (paused_ || real <= real0_) return virtual0_;
  return virtual0_ + std::chrono::duration_cast<VirtualTime>((real - real0_) * speed());
}

std::optional<VirtualClock::Real> VirtualClock::realAt(VirtualTime at) const {
  if (paused_) return std::nullopt;
  if (at <= virtual0_) return real0_;
  const auto ahead = std::chrono::duration_cast<Real::duration>(at - virtual0_);
  // Rounded up, so that at(realAt(t)) is never short of t.
  return real0_ + (ahead + Real::duration(speed() - 1)) / speed();
}

void VirtualClock::pause(Real real) {
  if (paused_) return;
  anchor(real, at(real));
  paused_ = true;
}

void VirtualClock::resume(Real real) {
  if (!paused_) return;
  paused_ = false;
  // virtual0_ already holds the instant of the pause, so only the real side moves and the time
  // spent paused adds nothing.
  real0_ = real;
}

void VirtualClock::setSpeed(int factor, Real real) {
  const auto found = std::ranges::find(kSpeeds, factor);
  if (found == kSpeeds.end()) {
    throw BrickError(
        Message("The brick's clock runs at 1x, 2x, 5x, 10x or 100x, not at %1$sx.", factor));
  }
  anchor(real, at(real));
  speedIndex_ = static_cast<std::size_t>(found - kSpeeds.begin());
}

void VirtualClock::moveTo(VirtualTime at, Real real) {
  anchor(real, std::max(at, this->at(real)));
}

}  // namespace kel::sim
