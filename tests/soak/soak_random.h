#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "simulator/fault_plan.h"

namespace kel::soak {

// The soak's one source of chance. Draws use only the engine's raw output, whose sequence the
// language fixes, so that a seed replays the same run with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  // 0 to n - 1.
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  int pick(int n) { return static_cast<int>(below(static_cast<std::uint64_t>(n))); }
  bool chance(int percent) { return pick(100) < percent; }
  bool chanceIn(int thousandths) { return pick(1000) < thousandths; }

  std::int16_t int16();
  // Text as a control might put in its error information: empty, plain, accented, wide
  // characters outside the basic plane, line breaks, up to a few hundred bytes.
  std::string text();
  // A failure code: the documented ones, random failure codes, and now and then a code that
  // claims success (the call then comes back without a result).
  com::HResult code();
  // Any variant, of every type the dispatch layer knows.
  com::Variant variant();

  // A fault for a call of `member`: a failure code, an exception with random text, or an
  // answer (probes mostly false, readings any int16, now and then a result of the wrong type).
  sim::FaultPlan::Fault fault(com::DispId member);

 private:
  std::mt19937_64 engine_;
};

// A fault in a line of the soak's history.
std::string describeFault(const sim::FaultPlan::Fault& fault);

}  // namespace kel::soak
