// The window against the simulated brick under random events and injected faults. Replays from
// its seed: KEL_SOAK_SEED=<seed> KEL_SOAK_EVENTS=<count> (scripts/soak.sh runs the full count).
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tests/soak/soak_run.h"

namespace {

// The seed CI runs with, so that its result never depends on the day; scripts/soak.sh draws
// a fresh one each time.
constexpr std::uint64_t kDefaultSeed = 20'240'501;
constexpr std::uint64_t kDefaultEvents = 20'000;
// Below this many events the mix cannot be expected to have reached every part.
constexpr std::uint64_t kFullMix = 10'000;

std::optional<std::uint64_t> fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  const std::string_view view(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return value;
}

TEST(Soak, RandomEventsAndFaultsKeepTheWindowSound) {
  const auto seed = fromEnvironment("KEL_SOAK_SEED", kDefaultSeed);
  const auto events = fromEnvironment("KEL_SOAK_EVENTS", kDefaultEvents);
  ASSERT_TRUE(seed && events) << "KEL_SOAK_SEED and KEL_SOAK_EVENTS take decimal numbers";
  std::cout << "soak: seed " << *seed << ", " << *events
            << " events (replay with KEL_SOAK_SEED=" << *seed << " KEL_SOAK_EVENTS=" << *events
            << ")\n";

  const kel::soak::SoakReport report = kel::soak::runSoak({*seed, *events});
  const kel::soak::SoakStats& s = report.stats;
  std::cout << "soak: " << s.events << " events in " << s.programs << " programs (" << s.exits
            << " ended by Exit), " << s.ticks << " ticks, " << s.calls << " calls, "
            << s.failedCalls << " failed, " << s.errorBoxes << " error boxes (" << s.boxesClosed
            << " closed, " << s.countedFailures << " failures counted on a full stack), "
            << s.faultsPlanned << " faults planned, " << s.faultsHit << " hit, " << s.brickChanges
            << " brick changes\n";
  ASSERT_EQ(report.failure, "");
  EXPECT_EQ(s.events, *events);
  EXPECT_EQ(s.errorBoxes + s.countedFailures, s.failedCalls);

  if (*events >= kFullMix) {
    EXPECT_EQ(s.clicks.size(), 9u) << "every push button, Exit included";
    for (const auto& [button, count] : s.clicks) EXPECT_GT(count, 0u) << button;
    EXPECT_GT(s.exits, 1u);
    EXPECT_GT(s.ticks, *events / 10);
    EXPECT_GT(s.faultsHit, *events / 50);
    EXPECT_GT(s.failedCalls, *events / 50);
    EXPECT_GT(s.brickChanges, *events / 20);
  }
}

}  // namespace
