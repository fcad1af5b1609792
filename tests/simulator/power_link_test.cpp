// The link and the power switch: what every operation does while the link is closed or the brick
// is off, so that "Not OK" and each error box of the window can be brought about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/brick_error.h"
#include "tests/simulator/sim_test_support.h"
#include "tests/simulator/valid_calls.h"
#include "tests/support/spirit1_block.h"

namespace kel::sim::test {
namespace {

struct Condition {
  const char* name;
  bool linkOpen;
  bool powered;
  const char* refusal;  // what the operations that need the brick say
};

const Condition kConditions[] = {
    {"link closed", false, true, "The link to the brick is not open."},
    {"brick off", true, false, "The brick does not answer."},
    {"link closed and brick off", false, false, "The link to the brick is not open."},
};

class LinkFixture : public ControlFixture {
 protected:
  void bringAbout(const Condition& condition) {
    // Task 0 of program 0 exists, so RunTask fails for the link's sake and not for a missing task.
    send({{op::OpenLink, {}}, {op::OpenTaskBlock, {I2(0)}}, {op::CloseTaskBlock, {}}});
    if (!condition.linkOpen) ok(op::CloseLink);
    brick().switchPower(condition.powered);
  }
};

TEST_F(LinkFixture, OperationsThatNeedTheBrickAreRefusedAndTheRestGoOn) {
  for (const Condition& condition : kConditions) {
    SCOPED_TRACE(condition.name);
    create(kel::test::kSpirit1Block);
    bringAbout(condition);

    for (const Call& call : callsThatNeedTheBrick()) {
      SCOPED_TRACE("dispid " + std::to_string(call.member));
      EXPECT_EQ(refused(call.member, call.args), condition.refusal);
    }
    for (const com::DispId probe : {op::ProbeLinkA, op::ProbeLinkB, op::ProbeLinkC}) {
      EXPECT_EQ(ok(probe), com::Variant::boolean(false)) << "probe " << probe;
    }
    EXPECT_EQ(outputs(), "fff");
    EXPECT_EQ(brick().variable(0), 0);

    // Describing a task needs nothing from the brick; only handing it over does.
    send({{op::OpenTaskBlock, {I2(1)}},
          {op::SwitchOn, {Str("0")}},
          {op::OpenRepeatBlock, {I2(2), I2(2)}},
          {op::Delay, {I2(2), I2(10)}},
          {op::CloseRepeatBlock, {}}});
    EXPECT_EQ(refused(op::CloseTaskBlock), condition.refusal);
    EXPECT_FALSE(brick().downloaded(0, 1));

    EXPECT_EQ(ok(op::CloseLink), com::Variant::boolean(true));
  }
}

TEST_F(LinkFixture, OpenLinkAnswersWhetherTheBrickIsOn) {
  EXPECT_EQ(ok(op::ProbeLinkA), com::Variant::boolean(false)) << "no link before OpenLink";
  brick().switchPower(false);
  EXPECT_EQ(ok(op::OpenLink), com::Variant::boolean(false));
  // The control's end of the link is open, the brick just does not answer.
  EXPECT_EQ(refused(op::SelectProgram, {I2(3)}), noAnswer().english());
  brick().switchPower(true);
  EXPECT_EQ(ok(op::ProbeLinkA), com::Variant::boolean(true));
  EXPECT_EQ(ok(op::SelectProgram, {I2(3)}), com::Variant::boolean(true))
      << "no new OpenLink needed";
  for (const com::DispId probe : {op::ProbeLinkA, op::ProbeLinkB, op::ProbeLinkC}) {
    EXPECT_EQ(ok(probe), com::Variant::boolean(true));
  }
  EXPECT_EQ(ok(op::OpenLink), com::Variant::boolean(true)) << "opening twice is harmless";
  ok(op::CloseLink);
  EXPECT_EQ(ok(op::CloseLink), com::Variant::boolean(true)) << "closing twice too";
}

TEST_F(LinkFixture, SwitchingOffStopsTasksAndOutputsButKeepsWhatTheBrickHolds) {
  send({{op::OpenLink, {}},
        {op::SetVariable, {I2(2), I2(2), I2(42)}},
        {op::SetupSensor, {I2(1), I2(3)}},
        {op::SetDirectionB, {Str("1")}},
        {op::SelectProgram, {I2(2)}},
        {op::OpenTaskBlock, {I2(5)}},
        {op::SwitchOn, {Str("012")}},
        {op::Delay, {I2(2), I2(1000)}},
        {op::CloseTaskBlock, {}},
        {op::RunTask, {I2(5)}}});
  ASSERT_EQ(outputs(), "FRF");
  brick().switchPower(false);
  EXPECT_EQ(outputs(), "frf");
  EXPECT_EQ(brick().runningTasks(), 0u);
  EXPECT_EQ(ok(op::ProbeLinkB), com::Variant::boolean(false));

  brick().switchPower(true);
  EXPECT_EQ(outputs(), "frf") << "nothing starts again by itself";
  EXPECT_EQ(ok(op::ReadValue, {I2(0), I2(2)}), I2(42));
  EXPECT_EQ(ok(op::ReadValue, {I2(9), I2(1)}), I2(40)) << "still a light sensor";
  EXPECT_EQ(brick().selectedProgram(), 2);
  EXPECT_EQ(ok(op::RunTask, {I2(5)}), com::Variant::boolean(true)) << "the program is still there";
  EXPECT_EQ(outputs(), "FRF");
}

TEST_F(LinkFixture, TheLinkCheckOfTheWindowCanBeMadeToFailAtEachProbe) {
  // Part of what "Verbindung?" needs: each probe can be made to answer false by itself.
  ok(op::OpenLink);
  for (const com::DispId probe : {op::ProbeLinkA, op::ProbeLinkB, op::ProbeLinkC}) {
    SCOPED_TRACE("probe " + std::to_string(probe));
    faults().answerFalse(probe);
    EXPECT_EQ(ok(op::ProbeLinkA), com::Variant::boolean(probe != op::ProbeLinkA));
    EXPECT_EQ(ok(op::ProbeLinkB), com::Variant::boolean(probe != op::ProbeLinkB));
    EXPECT_EQ(ok(op::ProbeLinkC), com::Variant::boolean(probe != op::ProbeLinkC));
    EXPECT_TRUE(faults().empty());
  }
}

}  // namespace
}  // namespace kel::sim::test
