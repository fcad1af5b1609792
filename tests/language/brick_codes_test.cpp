// The language checks a text against the brick before anything is sent, so its codes and sizes
// must be the ones the simulated brick takes: a word the language accepts that the brick
// refused, or the other way round, would turn a clean check into a failed download.
#include "language/brick_codes.h"

#include <gtest/gtest.h>

#include "engine/brick_error.h"
#include "engine/command_text.h"
#include "engine/limits.h"
#include "engine/operand.h"
#include "engine/sensor.h"
#include "engine/task_code.h"

namespace kel::language::test {
namespace {

TEST(BrickCodes, SizesAreTheSimulatedBricks) {
  EXPECT_EQ(codes::kTaskCapacity, sim::kTaskCapacity);
  EXPECT_EQ(codes::kOutputCount, sim::kOutputCount);
  EXPECT_EQ(codes::kInputCount, sim::kInputCount);
  EXPECT_EQ(codes::kVariableCount, sim::kVariableCount);
  EXPECT_EQ(codes::kProgramCount, sim::kProgramCount);
  EXPECT_EQ(codes::kTaskCount, sim::kTaskCount);
  EXPECT_NO_THROW(sim::makeSensorSlope(codes::kSlopeMax));
  EXPECT_THROW(sim::makeSensorSlope(codes::kSlopeMax + 1), sim::BrickError);
}

TEST(BrickCodes, NamesAreTheOnesThePanelWrites) {
  for (const codes::Named& kind : codes::kSensorKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(sim::sensorKindName(sim::makeSensorKind(kind.code)), kind.name);
  }
  for (const codes::Named& mode : codes::kSensorModes) {
    SCOPED_TRACE(mode.name);
    EXPECT_EQ(sim::sensorModeName(sim::makeSensorMode(mode.code)), mode.name);
  }
  for (const codes::Named& relation : codes::kRelations) {
    SCOPED_TRACE(relation.name);
    const sim::Condition condition{sim::makeOperand(codes::kConstant, 1),
                                   sim::makeRelation(relation.code),
                                   sim::makeOperand(codes::kConstant, 2)};
    EXPECT_EQ(sim::conditionText(condition), "1 " + std::string(relation.name) + " 2");
  }
  EXPECT_EQ(sim::operandText(sim::makeOperand(codes::kVariable, 3)), "var 3");
  EXPECT_EQ(sim::operandText(sim::makeOperand(codes::kSensor, 0)), "input 1");
  EXPECT_EQ(sim::operandText(sim::makeOperand(codes::kConstant, -7)), "-7");
}

}  // namespace
}  // namespace kel::language::test
