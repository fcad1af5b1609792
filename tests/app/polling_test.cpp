/*
 * Drives Form1's polling in virtual time against a fake brick that records its calls, and checks
 * which reads go out and what the three labels show. Button7 sets the sensors up and starts
 * Timer1, and Button8 stops it; toolkit.advance then runs the ticks that fall due. Results must be
 * queued before the advance whose tick consumes them. A failing read ends its tick with one error
 * box, while the timer keeps running.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/app/expected_calls.h"

namespace {

using kel::com::Variant;
using kel::test::Fault;
using kel::test::Form1Fixture;
using std::chrono::milliseconds;

constexpr kel::com::DispId kReadValue = 4;

class Polling : public testing::Test, protected Form1Fixture {
 protected:
  // Counts over the whole recording, setup calls included. A test that wants only later calls
  // notes brick->calls.size() first and compares against that.
  std::size_t callsOf(kel::com::DispId id) const {
    return static_cast<std::size_t>(
        std::count_if(brick->calls.begin(), brick->calls.end(),
                      [id](const auto& call) { return call.dispid == id; }));
  }
  std::size_t reads() const { return callsOf(kReadValue); }
  std::vector<std::string> labels() const {
    return {form.Label1.text(), form.Label2.text(), form.Label3.text()};
  }
  // One result per read, taken in queue order: {5, 6, 7} reaches Label1, Label2 and Label3 in a
  // single tick.
  void queueReads(std::initializer_list<std::int16_t> values) {
    for (std::int16_t v : values) brick->queueResult(kReadValue, Variant::i2(v));
  }
};

TEST_F(Polling, TheFirstValuesComeAfter200MsThenThreeReadsEveryTick) {
  toolkit.click("Button7");
  EXPECT_TRUE(form.Timer1.enabled());
  // The click has already recorded the setup calls, so the comparison below starts at this index
  // and sees the reads of the tick alone.
  const auto setup = brick->calls.size();
  toolkit.advance(milliseconds(199));
  EXPECT_EQ(reads(), 0u);
  queueReads({5, 6, 7});
  toolkit.advance(milliseconds(1));
  kel::test::expectCalls(*brick, setup,
                         {{"ReadValue", 4, {kel::test::I(9), kel::test::I(0)}},
                          {"ReadValue", 4, {kel::test::I(9), kel::test::I(1)}},
                          {"ReadValue", 4, {kel::test::I(9), kel::test::I(2)}}});
  EXPECT_EQ(labels(), (std::vector<std::string>{"5", "6", "7"}));
  toolkit.advance(milliseconds(800));
  // 200 ms plus 800 ms makes five ticks of three reads each.
  EXPECT_EQ(reads(), 15u);
}

TEST_F(Polling, ValuesAreShownAsPlainSignedDecimals) {
  toolkit.click("Button7");
  struct Case {
    std::int16_t value;
    const char* shown;
  } const cases[] = {{-1, "-1"}, {0, "0"}, {32767, "32767"}, {-32768, "-32768"}, {7, "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    queueReads({c.value, 0, c.value});
    // The timer runs on across the cases, so each step of 200 ms holds exactly one tick, which
    // uses up the three values just queued.
    toolkit.advance(milliseconds(200));
    EXPECT_EQ(labels(), (std::vector<std::string>{c.shown, "0", c.shown}));
    // The label grows and shrinks with its text and keeps its left edge.
    EXPECT_EQ(form.Label1.bounds().left, 368);
    EXPECT_EQ(form.Label1.bounds().width, toolkit.measureText(form.Label1.font(), c.shown).width);
  }
}

TEST_F(Polling, AFailingReadLeavesTheLaterLabelsAndTheNextTickReadsAgain) {
  toolkit.click("Button7");
  queueReads({1, 2, 3});
  toolkit.advance(milliseconds(200));
  const auto before = brick->calls.size();
  queueReads({11});
  // The index counts from zero and from this point: read 0 gets the queued 11, read 1 fails and
  // the third is not made. That gives two new calls, with Label2 and Label3 still at 2 and 3.
  brick->failCall(1, Fault::exception("The brick does not answer."));
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(brick->calls.size(), before + 2);
  EXPECT_EQ(labels(), (std::vector<std::string>{"11", "2", "3"}));
  EXPECT_EQ(toolkit.errorBoxes().size(), 1u);
  EXPECT_TRUE(form.Timer1.enabled());

  queueReads({21, 22, 23});
  toolkit.advance(milliseconds(200));
  EXPECT_EQ(labels(), (std::vector<std::string>{"21", "22", "23"}));
  EXPECT_EQ(toolkit.errorBoxes().size(), 1u);
}

TEST_F(Polling, TwoFailingTicksInARowGiveTwoBoxes) {
  toolkit.click("Button7");
  brick->failNext(kReadValue, Fault::exception("The brick does not answer."));
  // One failure per tick: a tick stops at its first failing read, so the second fault is left for
  // the tick at 400 ms.
  brick->failNext(kReadValue, Fault::exception("The brick does not answer."));
  toolkit.advance(milliseconds(400));
  EXPECT_EQ(toolkit.errorBoxes().size(), 2u);
  EXPECT_EQ(reads(), 2u);  // the first read of each tick, and nothing after it
  toolkit.advance(milliseconds(200));
  // The third tick has no fault left and makes all three reads: 2 + 3 = 5.
  EXPECT_EQ(reads(), 5u);
}

TEST_F(Polling, TimerAnTwiceSetsUpTwiceAndKeepsOneTimerAt200Ms) {
  toolkit.click("Button7");
  toolkit.advance(milliseconds(100));
  toolkit.click("Button7");
  EXPECT_EQ(callsOf(22), 2u);  // OpenLink
  EXPECT_EQ(callsOf(42), 6u);  // SetupSensor
  EXPECT_EQ(callsOf(43), 6u);  // SetupSensorMode
  EXPECT_EQ(form.Timer1.interval(), milliseconds(200));
  // The rhythm goes on from the first press: the tick still comes at 200 ms.
  toolkit.advance(milliseconds(100));
  EXPECT_EQ(reads(), 3u);
  toolkit.advance(milliseconds(800));
  // Five ticks within 1000 ms of the first press. A second timer would push the count above 15.
  EXPECT_EQ(reads(), 15u);
}

TEST_F(Polling, AfterTimerAusNoMoreReadsAndTheLabelsKeepTheirText) {
  toolkit.click("Button7");
  queueReads({-1, 40, 1});
  toolkit.advance(milliseconds(200));
  toolkit.click("Button8");
  EXPECT_FALSE(form.Timer1.enabled());
  EXPECT_EQ(brick->calls.back().dispid, 85);
  // Taken after the click, so that the closing call is not mistaken for a read. The 2000 ms that
  // follow would have held ten ticks.
  const auto calls = brick->calls.size();
  toolkit.advance(milliseconds(2000));
  EXPECT_EQ(brick->calls.size(), calls);
  EXPECT_EQ(labels(), (std::vector<std::string>{"-1", "40", "1"}));
}

TEST_F(Polling, AFailingCloseLinkIsReportedWithPollingAlreadyOff) {
  toolkit.click("Button7");
  brick->failNext(85, Fault::exception("The brick does not answer."));
  toolkit.click("Button8");
  // Stopping must not depend on the brick's answer: CloseLink fails here and the timer is off all
  // the same.
  EXPECT_FALSE(form.Timer1.enabled());
  EXPECT_EQ(toolkit.errorBoxes().size(), 1u);
  toolkit.advance(milliseconds(1000));
  EXPECT_EQ(reads(), 0u);
}

TEST_F(Polling, AFailingTimerAnLeavesPollingOff) {
  // The fault hits SetupSensorMode, in the middle of the setup. Timer1 must not be left enabled
  // then, or every tick would read from sensors that are only partly set up.
  brick->failNext(43, Fault::exception("The brick does not answer."));
  toolkit.click("Button7");
  EXPECT_FALSE(form.Timer1.enabled());
  EXPECT_EQ(toolkit.errorBoxes().size(), 1u);
  toolkit.advance(milliseconds(1000));
  EXPECT_EQ(reads(), 0u);
}

}  // namespace
