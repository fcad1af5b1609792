// The brick's history: the ring itself, the timeline each example leaves in it, and its CSV.
#include "engine/history.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// Checks the record of signal changes that the brick keeps over virtual time, first on a History
// alone and then on the one a running brick fills. restart() sets a start time and starting
// values, record() adds changes in time order, and whatever no longer fits is folded into the
// start, so a value can still be worked out for each instant from there on. The later tests run
// the example programs and compare the timeline and its CSV with the expected phases. The values
// here are the idle state: three outputs off, three directions forward and three inputs at 1023.
constexpr SignalValues kQuiet{0, 0, 0, 1, 1, 1, 1023, 1023, 1023};

TEST(History, KeepsChangesOnlyAndFoldsWhatFallsOutIntoItsStart) {
  History history(4);
  history.restart(100ms, kQuiet);
  history.record(200ms, powerSignal(0), 0);  // no change: dropped
  EXPECT_EQ(history.size(), 0u);
  // Records 1, 0, 1, 0, 1, 0 at 200 to 700 ms. Only four fit, so those at 200 and 300 ms fall out,
  // the start moves to 300 ms with value 0, and the oldest one kept is the 1 at 400 ms.
  for (int i = 1; i <= 6; ++i) history.record(VirtualTime(100 * i + 100), powerSignal(1), i % 2);
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history[0], (Sample{400ms, 1, static_cast<std::uint8_t>(powerSignal(1))}));
  EXPECT_EQ(history.start(), 300ms) << "the last change that fell out";
  EXPECT_EQ(history.startValues()[1], 0);
  EXPECT_EQ(history.valueAt(powerSignal(1), 0ms), 0) << "before the start: the start's value";
  EXPECT_EQ(history.valueAt(powerSignal(1), 400ms), 1);
  EXPECT_EQ(history.valueAt(powerSignal(1), 450ms), 1);
  EXPECT_EQ(history.valueAt(powerSignal(1), 500ms), 0);
  EXPECT_EQ(history.current()[1], 0);
  EXPECT_EQ(history.firstAtOrAfter(450ms), 1u);
  // With nothing at or after the given time the index equals size(), one past the last change.
  EXPECT_EQ(history.firstAtOrAfter(1s), 4u);
}

TEST(History, KeepsNoMoreThanItsWindowOfVirtualTime) {
  History history;
  history.restart(0ms, kQuiet);
  history.record(1s, powerSignal(0), 1);
  history.record(2s, powerSignal(0), 0);
  // This moves the window's lower edge to 2 s. The change at 1 s falls out and becomes the start,
  // while the one exactly on the edge stays.
  history.record(2s + History::kWindow, powerSignal(2), 1);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history.start(), 1s);
  EXPECT_EQ(history[0].at, 2s);
}

// Resets go with the changes: they fall out with the start they precede, and a bounded number
// stays however often a person presses Reset.
TEST(History, KeepsTheResetsWithinItAndABoundedNumberOfThem) {
  // The capacity of two counts changes only; the resets recorded between them take no place from
  // it.
  History history(2);
  history.restart(0ms, kQuiet);
  history.recordReset(100ms);
  history.record(200ms, powerSignal(0), 1);
  history.recordReset(250ms);
  history.record(300ms, powerSignal(0), 0);
  EXPECT_EQ(history.resets(), (std::deque<VirtualTime>{100ms, 250ms}));
  history.record(400ms, powerSignal(0), 1);  // the change at 200 ms falls out: start 200 ms
  EXPECT_EQ(history.start(), 200ms);
  EXPECT_EQ(history.resets(), (std::deque<VirtualTime>{250ms})) << "the one before the start goes";
  // Together with the reset at 250 ms this makes six too many, so that one and those at 500 to 504
  // ms go.
  for (std::size_t i = 0; i < History::kResetCapacity + 5; ++i) {
    history.recordReset(VirtualTime(500 + static_cast<int>(i)));
  }
  ASSERT_EQ(history.resets().size(), History::kResetCapacity);
  EXPECT_EQ(history.resets().front(), 505ms) << "the oldest go first";
  history.restart(1s, kQuiet);
  EXPECT_TRUE(history.resets().empty());
}

TEST(History, ValueAtAgreesWithReplayingEveryChangeAcrossManyBlocks) {
  // More changes than the ring holds, several snapshot blocks, several changes per instant.
  History history(3000);
  history.restart(0ms, kQuiet);
  std::vector<Sample> all;
  // The fixed seed gives the same sequence in each run, so a failure can be repeated.
  std::mt19937 random(7);
  SignalValues now = kQuiet;
  VirtualTime at{};
  for (int i = 0; i < 9000; ++i) {
    // About a third of the rounds leave the time as it is, which puts several changes on one
    // instant.
    if (random() % 3 != 0) at += VirtualTime(random() % 5);
    const int signal = static_cast<int>(random() % kSignalCount);
    const auto value = static_cast<std::int16_t>(random() % 4);
    history.record(at, signal, value);
    // The reference list must skip unchanged values just as record() does, or its last 3000
    // entries would not line up with the ring.
    if (now[static_cast<std::size_t>(signal)] != value) {
      all.push_back({at, value, static_cast<std::uint8_t>(signal)});
      now[static_cast<std::size_t>(signal)] = value;
    }
  }
  ASSERT_EQ(history.size(), 3000u);
  EXPECT_EQ(history[0], all[all.size() - 3000]);
  EXPECT_EQ(history.current(), now);
  // The reference replays every change once, as the instants go up.
  SignalValues expected = kQuiet;
  std::size_t replayed = 0;
  // Begins at the history's start, since earlier values are no longer kept. The first pass replays
  // all changes up to that point to reach the same state.
  for (VirtualTime t = history.start(); t <= at + 2ms; t += 7ms) {
    // Changes at exactly t are included, so the last of several on one instant decides the value.
    for (; replayed < all.size() && all[replayed].at <= t; ++replayed) {
      expected[all[replayed].signal] = all[replayed].value;
    }
    for (int signal = 0; signal < kSignalCount; ++signal) {
      ASSERT_EQ(history.valueAt(signal, t), expected[static_cast<std::size_t>(signal)])
          << "signal " << signal << " at " << t.count() << " ms";
    }
  }
}

// The history as its contract says, kept the plain way: every change in a list, the oldest
// dropped while there are more than the capacity or it is out of the window, and folded into
// the start.
struct PlainHistory {
  explicit PlainHistory(std::size_t room) : capacity(room) {}

  std::size_t capacity;
  VirtualTime start{};
  SignalValues startValues = kQuiet;
  SignalValues current = kQuiet;
  std::deque<Sample> changes;
  std::deque<VirtualTime> resets;

  void drop() {
    startValues[changes.front().signal] = changes.front().value;
    start = changes.front().at;
    changes.pop_front();
    while (!resets.empty() && resets.front() < start) resets.pop_front();
  }
  void record(VirtualTime at, int signal, std::int16_t value) {
    if (current[static_cast<std::size_t>(signal)] == value) return;
    while (!changes.empty() &&
           (changes.size() == capacity || changes.front().at < at - History::kWindow)) {
      drop();
    }
    changes.push_back({at, value, static_cast<std::uint8_t>(signal)});
    current[static_cast<std::size_t>(signal)] = value;
  }
  void recordReset(VirtualTime at) {
    if (resets.size() == History::kResetCapacity) resets.pop_front();
    resets.push_back(at);
  }
};

struct Busy {
  const char* name;
  std::size_t capacity;
  int changes;
  int maxStepMs;       // between two changes
  int resetEvery;      // changes between two resets; 0: none
  int longPauseEvery;  // changes between two pauses longer than the window; 0: none
};

class HistoryAgainstThePlainWay : public testing::TestWithParam<Busy> {};

// However the ring is kept (full or growing, wrapped round, snapshots due), it holds what the
// plain way holds, and says it in the same CSV.
TEST_P(HistoryAgainstThePlainWay, HoldsTheSameChangesStartAndResets) {
  const Busy& busy = GetParam();
  History history(busy.capacity);
  PlainHistory plain(busy.capacity);
  history.restart(0ms, kQuiet);
  std::mt19937 random(11);
  VirtualTime at{};
  for (int i = 1; i <= busy.changes; ++i) {
    at += VirtualTime(busy.maxStepMs == 0 ? 0 : random() % (busy.maxStepMs + 1));
    if (busy.longPauseEvery != 0 && i % busy.longPauseEvery == 0) at += History::kWindow / 3;
    if (busy.resetEvery != 0 && i % busy.resetEvery == 0) {
      history.recordReset(at);
      plain.recordReset(at);
    }
    const int signal = static_cast<int>(random() % kSignalCount);
    const auto value = static_cast<std::int16_t>(random() % 3);
    history.record(at, signal, value);
    plain.record(at, signal, value);
  }
  ASSERT_EQ(history.size(), plain.changes.size());
  for (std::size_t i = 0; i < plain.changes.size(); ++i) {
    ASSERT_EQ(history[i], plain.changes[i]) << "change " << i;
  }
  EXPECT_EQ(history.start(), plain.start);
  EXPECT_EQ(history.startValues(), plain.startValues);
  EXPECT_EQ(history.current(), plain.current);
  EXPECT_EQ(history.resets(), plain.resets);
  // The CSV written from the plain way's changes, as History::csv writes its own.
  std::string csv = "time_ms,signal,value\n";
  const auto row = [&](VirtualTime t, int signal, std::int16_t value) {
    csv += std::to_string(t.count()) + "," + std::string(signalName(signal)) + "," +
           std::to_string(value) + "\n";
  };
  for (int signal = 0; signal < kSignalCount; ++signal) {
    row(plain.start, signal, plain.startValues[static_cast<std::size_t>(signal)]);
  }
  for (const Sample& change : plain.changes) row(change.at, change.signal, change.value);
  EXPECT_EQ(history.csv(), csv);
}

const Busy kBusy[] = {
    {"OneChangeOfRoom", 1, 500, 3, 0, 0},
    {"ManyChangesAtEachInstant", 3000, 20000, 0, 0, 0},
    {"FullAndWrappedWithSnapshotsDue", 2048, 30000, 2, 0, 0},
    {"ResetsInTheRing", 700, 9000, 4, 37, 0},
    {"PausesLongerThanTheWindow", 5000, 12000, 5, 101, 2500},
    {"NeverFull", 1u << 16, 8000, 50, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(History, HistoryAgainstThePlainWay, testing::ValuesIn(kBusy),
                         [](const testing::TestParamInfo<Busy>& info) {
                           return std::string(info.param.name);
                         });

// The outputs at `at` as the examples' phases write them ("FfR").
std::string outputsAt(const History& history, VirtualTime at) {
  std::string text;
  for (int i = 0; i < kOutputCount; ++i) {
    const char letter = history.valueAt(directionSignal(i), at) ? 'f' : 'r';
    // The letter gives the direction and its case the power: 'f' - 'a' + 'A' is 'F', a forward
    // output that is on.
    text += history.valueAt(powerSignal(i), at) ? static_cast<char>(letter - 'a' + 'A') : letter;
  }
  return text;
}

class ExampleTimelineTest : public ControlFixture, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleTimelineTest, TheTimelineHoldsEveryPhaseAtItsInstant) {
  const Example& example = GetParam();
  send(*example.calls);
  brick().advanceBy(1234ms);
  brick().pressTouch(0, example.touchPressed);
  const VirtualTime start = brick().now();
  ok(op::RunTask, {I2(0)});
  // One advance over the whole run: each change still carries its own instant.
  ASSERT_TRUE(brick().advanceTo(start + 40s));
  for (const Phase& phase : example.phases) {
    // A phase ends just before its `to`, so 5000 to 15000 is sampled at 5000, 9999 and 14999 ms.
    const int last = phase.to ? *phase.to - 1 : phase.from + 20000;
    for (const int at : {phase.from, (phase.from + last) / 2, last}) {
      SCOPED_TRACE(std::string(example.name) + " at " + std::to_string(at) + " ms");
      EXPECT_EQ(outputsAt(runtime().history(), start + VirtualTime(at)), phase.outputs);
    }
  }
  EXPECT_EQ(outputsAt(runtime().history(), start - 1ms), "fff") << "before the start";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTimelineTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

using HistoryCsvTest = ControlFixture;

TEST_F(HistoryCsvTest, OneRowPerChangeAfterTheStartingValues) {
  send(kLinear);
  brick().advanceBy(1234ms);
  ok(op::RunTask, {I2(0)});
  brick().advanceBy(20s);
  brick().setLightLevel(1, 40);  // no change of the reading: no row
  // Setting up the sensor is what changes the reading, at 1234 + 20000 = 21234 ms. Inputs count
  // from 0 in the call and from 1 in the CSV, so 2 becomes input 3.
  ok(op::SetupSensor, {I2(2), I2(3)});
  // The download leaves no rows because it changes no signal. Changes on one instant keep their
  // order, so at 6234 ms output A is seen going off and then on again.
  EXPECT_EQ(runtime().history().csv(),
            "time_ms,signal,value\n"
            "0,A on,0\n"
            "0,B on,0\n"
            "0,C on,0\n"
            "0,A forward,1\n"
            "0,B forward,1\n"
            "0,C forward,1\n"
            "0,input 1,1023\n"
            "0,input 2,1023\n"
            "0,input 3,1023\n"
            "1234,A on,1\n"
            "1234,B on,1\n"
            "1234,C on,1\n"
            "6234,A on,0\n"
            "6234,B on,0\n"
            "6234,C on,0\n"
            "6234,C forward,0\n"
            "6234,A on,1\n"
            "6234,C on,1\n"
            "16234,A on,0\n"
            "16234,C on,0\n"
            "21234,input 3,40\n");
}

}  // namespace
}  // namespace kel::sim::test
