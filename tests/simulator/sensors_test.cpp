// Sensor setup and ReadValue for every kind and mode, the operands, and the events that report
// changes of inputs and variables.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "brick_interface/identity.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

// One set of surroundings, one sensor setup, and the number ReadValue must give for them.
struct SensorCase {
  const char* name;
  std::int16_t kind;
  std::int16_t mode;  // -1: the kind's own mode, as SetupSensor alone leaves it
  bool pressed;
  int light;
  std::int16_t expected;
};
void PrintTo(const SensorCase& c, std::ostream* out) {
  *out << c.name;
}

// The raw light value is 1023 - 10 * level: level 40 gives 623 and level 100 gives 23. A contact
// reads 1023 open and 0 closed, so percent runs the other way, with 100 for pressed. The boolean
// light reading turns to 1 at level 50. In the last row the contact is held before counting
// starts, and that press must not count.
const SensorCase kSensorCases[] = {
    {"none reads the contact raw, open", 0, -1, false, 40, 1023},
    {"none reads the contact raw, closed", 0, -1, true, 40, 0},
    {"touch is boolean by itself, released", 1, -1, false, 40, 0},
    {"touch is boolean by itself, pressed", 1, -1, true, 40, 1},
    {"touch raw, released", 1, 0, false, 40, 1023},
    {"touch raw, pressed", 1, 0, true, 40, 0},
    {"touch percent, released", 1, 4, false, 40, 0},
    {"touch percent, pressed", 1, 4, true, 40, 100},
    {"light is percent by itself", 3, -1, false, 40, 40},
    {"light percent, dark", 3, 4, false, 0, 0},
    {"light percent, full", 3, 4, false, 100, 100},
    {"light ignores the contact", 3, 4, true, 70, 70},
    {"light raw, room", 3, 0, false, 40, 623},
    {"light raw, full", 3, 0, false, 100, 23},
    {"light raw, dark", 3, 0, false, 0, 1023},
    {"light boolean, below half", 3, 1, false, 49, 0},
    {"light boolean, at half", 3, 1, false, 50, 1},
    {"counting starts at zero", 1, 2, true, 40, 0},
};

class SensorSetupTest : public ControlFixture, public ::testing::WithParamInterface<SensorCase> {};

TEST_P(SensorSetupTest, ReadValueAnswersTheSurroundingsThroughKindAndMode) {
  const SensorCase& c = GetParam();
  // Every case runs on all three inputs. The surroundings are set before the sensor, so nothing
  // changes between setup and reading, which the counting case relies on to get 0.
  for (std::int16_t input = 0; input < 3; ++input) {
    SCOPED_TRACE("sensor " + std::to_string(input));
    brick().pressTouch(input, c.pressed);
    brick().setLightLevel(input, c.light);
    ok(op::OpenLink);
    EXPECT_EQ(ok(op::SetupSensor, {I2(input), I2(c.kind)}), com::Variant::boolean(true));
    if (c.mode >= 0) ok(op::SetupSensorMode, {I2(input), I2(c.mode), I2(0)});
    EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(input)}), I2(c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorSetupTest, ::testing::ValuesIn(kSensorCases),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in a test name, so
                           // every other character is replaced: "touch raw, pressed" becomes
                           // "touch_raw__pressed". Two case names must therefore differ in more
                           // than punctuation. The cast is needed because isalnum is undefined for
                           // negative char values.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

using SensorFixture = ControlFixture;

TEST_F(SensorFixture, CountingModesCountChangesOfTheBooleanReading) {
  struct Case {
    std::int16_t kind, mode;
    std::vector<int> steps;  // touch: 1 press, 0 release; light: the level
    std::int16_t expected;
  };
  // The light rows start at level 40, which reads as 0. Level 60 changes it to 1, 70 changes
  // nothing, 20 changes it to 0 and 55 back to 1. That makes three transitions, two of them
  // upwards.
  const Case cases[] = {
      {1, 2, {1, 0, 1}, 3},         // every change
      {1, 3, {1, 0, 1, 0}, 2},      // presses only
      {1, 3, {1, 1, 1}, 1},         // holding is one press
      {3, 2, {60, 70, 20, 55}, 3},  // crossing half the scale, either way
      {3, 3, {60, 70, 20, 55}, 2},  // crossing upwards
  };
  ok(op::OpenLink);
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode));
    // Puts the input back to released and level 40 before the sensor is set up again. Without
    // this, a case would begin with the last step of the one before, such as a contact still held,
    // and its count would be off.
    brick().pressTouch(0, false);
    brick().setLightLevel(0, 40);
    ok(op::SetupSensor, {I2(0), I2(c.kind)});
    ok(op::SetupSensorMode, {I2(0), I2(c.mode), I2(0)});
    for (const int step : c.steps) {
      if (c.kind == 1) {
        brick().pressTouch(0, step == 1);
      } else {
        brick().setLightLevel(0, step);
      }
    }
    EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(c.expected));
    // Sets the same mode once more while the surroundings stay as they are, so the fall to 0 comes
    // from the restart alone.
    ok(op::SetupSensorMode, {I2(0), I2(c.mode), I2(0)});
    EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(0)}), I2(0)) << "setting the mode again restarts it";
  }
}

TEST_F(SensorFixture, LightLevelsStayWithinTheScale) {
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(1), I2(3)});
  brick().setLightLevel(1, 130);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(100));
  brick().setLightLevel(1, -5);
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(0));
}

TEST_F(SensorFixture, OperandsReadConstantsAndVariablesUnchanged) {
  ok(op::OpenLink);
  EXPECT_EQ(ok(op::ReadValue, {I2(2), I2(-1)}), I2(-1));
  EXPECT_EQ(ok(op::ReadValue, {I2(2), I2(32767)}), I2(32767));
  // Variable 31 is the last one, and -32768 the lowest value it can hold.
  ok(op::SetVariable, {I2(31), I2(2), I2(-32768)});
  EXPECT_EQ(ok(op::ReadValue, {I2(0), I2(31)}), I2(-32768));
  brick().pressTouch(2, true);
  ok(op::SetupSensor, {I2(2), I2(1)});
  ok(op::SetVariable, {I2(5), I2(9), I2(2)});  // a sensor's value into a variable
  ok(op::AddToVariable, {I2(5), I2(0), I2(31)});
  // Variable 5 first takes the pressed sensor's 1 and then gets variable 31 added: 1 - 32768 =
  // -32767, still within 16 bits, so no clamping takes part.
  EXPECT_EQ(brick().variable(5), 1 - 32768);
}

TEST_F(SensorFixture, AddToVariableClampsInsteadOfWrapping) {
  struct Case {
    std::int16_t start, add, expected;
  };
  // For example, 32000 + 1000 is 33000 and must stop at 32767, where 16-bit wrapping would give
  // -32536. The last row stays within the range and shows that ordinary sums are left alone.
  const Case cases[] = {{32767, 1, 32767},
                        {32000, 1000, 32767},
                        {-32768, -1, -32768},
                        {-32000, -1000, -32768},
                        {100, -250, -150}};
  ok(op::OpenLink);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    ok(op::SetVariable, {I2(0), I2(2), I2(c.start)});
    ok(op::AddToVariable, {I2(0), I2(2), I2(c.add)});
    EXPECT_EQ(ok(op::ReadValue, {I2(0), I2(0)}), I2(c.expected));
  }
}

class EventFixture : public ControlFixture {
 protected:
  EventFixture() {
    log = com::makeObject<EventLog>();
    com::ComPtr<com::EventSource> source;
    EXPECT_EQ(object.query(source), com::hr::ok);
    EXPECT_EQ(source->advise(brick_interface::kDSpiritEventsIid, log.get(), &cookie), com::hr::ok);
  }
  using Event = EventLog::Event;
  static Event input(std::int16_t n, std::int16_t v) { return {1, {I2(n), I2(v)}}; }
  static Event variable(std::int16_t n, std::int16_t v) { return {2, {I2(n), I2(v)}}; }
  static Event download(std::int16_t error, std::int16_t number) {
    return {4, {I2(error), I2(number)}};
  }
  com::ComPtr<EventLog> log;
  std::uint32_t cookie = 0;
};

TEST_F(EventFixture, InputChangesAreReportedWithTheNewValueOnlyWhenTheReadingChanges) {
  ok(op::OpenLink);
  ok(op::SetupSensor, {I2(0), I2(1)});  // 1023 -> 0 (boolean, released)
  ok(op::SetupSensor, {I2(1), I2(3)});  // 1023 -> 40
  ok(op::SetupSensor, {I2(2), I2(0)});  // raw, as before: no change
  brick().pressTouch(0, true);          // 0 -> 1
  brick().pressTouch(1, true);          // a light sensor sees no contact: no change
  brick().setLightLevel(1, 50);         // 40 -> 50
  // Comparing the whole list checks the order as well, and that the steps marked as no change
  // added nothing.
  EXPECT_EQ(log->events,
            (std::vector<Event>{input(0, 0), input(1, 40), input(0, 1), input(1, 50)}));
}

TEST_F(EventFixture, VariableChangesAreReportedDirectAndFromATask) {
  ok(op::OpenLink);
  ok(op::SetVariable, {I2(7), I2(2), I2(5)});
  ok(op::SetVariable, {I2(7), I2(2), I2(5)});  // the same value: nothing changes
  ok(op::SelectProgram, {I2(1)});
  // From here to CloseTaskBlock the commands are stored and not carried out, which is why the
  // download event comes before the change to 6.
  ok(op::OpenTaskBlock, {I2(2)});
  ok(op::AddToVariable, {I2(7), I2(2), I2(1)});
  // The wait puts the two additions at different moments, so they are reported as 6 and 7 and not
  // as one change to 7.
  ok(op::Delay, {I2(2), I2(10)});
  ok(op::AddToVariable, {I2(7), I2(2), I2(1)});
  EXPECT_EQ(ok(op::CloseTaskBlock), I2(0));
  ok(op::RunTask, {I2(2)});
  // Time must move on past the task's wait, or the second addition and its event would not come.
  brick().advanceBy(100ms);
  EXPECT_EQ(log->events,
            (std::vector<Event>{variable(7, 5), download(0, 1), variable(7, 6), variable(7, 7)}));
}

TEST_F(EventFixture, ChangesWithinOneCallAreFoldedIntoOneEvent) {
  ok(op::OpenLink);
  ok(op::OpenTaskBlock, {I2(0)});
  ok(op::OpenRepeatBlock, {I2(2), I2(50)});
  ok(op::AddToVariable, {I2(0), I2(2), I2(1)});
  ok(op::CloseRepeatBlock);
  ok(op::CloseTaskBlock);
  // Drops the download event, so that the list holds just what RunTask causes.
  log->events.clear();
  ok(op::RunTask, {I2(0)});
  // The loop contains no wait, so all 50 additions happen within the RunTask call. The sink hears
  // the final value once, not 50 steps.
  EXPECT_EQ(log->events, (std::vector<Event>{variable(0, 50)}));
}

TEST_F(EventFixture, EveryDownloadIsReportedWithItsNumberAndResult) {
  ok(op::OpenLink);
  for (int i = 0; i < 3; ++i) {
    ok(op::OpenTaskBlock, {I2(0)});
    ok(op::CloseTaskBlock);
  }
  // A download the brick has no room for is reported by value, with its error code.
  ok(op::OpenTaskBlock, {I2(1)});
  // The <= makes this one command more than kTaskCapacity, enough to overflow the task.
  for (std::size_t i = 0; i <= kTaskCapacity; ++i) ok(op::SwitchOn, {Str("0")});
  EXPECT_EQ(ok(op::CloseTaskBlock), I2(1));
  EXPECT_FALSE(brick().downloaded(0, 1));
  // The download number keeps counting across tasks and also for a failed download, so the refused
  // one is number 4 with error 1.
  EXPECT_EQ(log->events,
            (std::vector<Event>{download(0, 1), download(0, 2), download(0, 3), download(1, 4)}));
}

TEST_F(EventFixture, AnUnadvisedSinkHearsNothingMore) {
  com::ComPtr<com::EventSource> source;
  ASSERT_EQ(object.query(source), com::hr::ok);
  EXPECT_EQ(source->unadvise(cookie), com::hr::ok);
  EXPECT_EQ(source->unadvise(cookie), com::hr::invalidArg);
  ok(op::OpenLink);
  ok(op::SetVariable, {I2(0), I2(2), I2(1)});
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(log->references(), 1u) << "the control let go of the sink";

  std::uint32_t other = 0;
  EXPECT_EQ(source->advise(brick_interface::kDSpiritIid, log.get(), &other), com::hr::noInterface);
  EXPECT_EQ(source->advise(brick_interface::kDSpiritEventsIid, nullptr, &other), com::hr::pointer);
}

}  // namespace
}  // namespace kel::sim::test
