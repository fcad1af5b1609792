#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kel::soak {

struct SoakSettings {
  std::uint64_t seed = 1;
  std::uint64_t events = 20'000;
};

// What the run did, so that a test can see that the mix reached every part.
struct SoakStats {
  std::uint64_t events = 0;    // random events: clicks, time steps, brick changes, fault plans
  std::uint64_t programs = 0;  // programs started (Exit ends one, the next starts afresh)
  std::uint64_t exits = 0;     // programs ended through Exit
  std::uint64_t ticks = 0;     // Timer1 ticks delivered
  std::uint64_t calls = 0;     // calls that reached the control
  std::uint64_t failedCalls = 0;
  std::uint64_t errorBoxes = 0;
  std::uint64_t countedFailures = 0;  // failures that opened no box: the boxes were at their bound
  std::uint64_t boxesClosed = 0;
  std::uint64_t faultsPlanned = 0;
  std::uint64_t faultsHit = 0;     // planned faults that fell on a call before their program ended
  std::uint64_t brickChanges = 0;  // power switched, touch sensors and light changed
  std::map<std::string, std::uint64_t> clicks;  // by button
};

struct SoakReport {
  SoakStats stats;
  std::string failure;  // the first check that failed, with the events before it; empty if none
};

// Random events against the window with the simulated brick behind a counting stand-in,
// checking after every handler and every change of the brick that the program runs, reference
// counts are balanced, no call overlapped another, every failed call reached exactly one error
// box with its text, and the window shows only texts it may show. Stops at the first failure.
SoakReport runSoak(const SoakSettings& settings);

}  // namespace kel::soak
