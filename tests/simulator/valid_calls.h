#pragma once

// One valid call of every operation, shared by the tests that need each operation once.
#include <cstdint>
#include <vector>

#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {

// What a call needs besides its arguments to be carried out.
enum class Needs : std::uint8_t {
  nothing,    // answered by the control's side of the link, or only recorded in a task block
  brick,      // the brick's answer: refused while the link is closed or the brick is off
  taskBlock,  // an open task block, and the brick to hand the task over to
};

struct ValidCall {
  Call call;
  Needs needs;
};

// Every operation once, in an order in which each succeeds on a fresh control: the link first,
// the blocks inside the task block, RunTask once the task is there.
inline const std::vector<ValidCall> kOneValidCallEach = {
    {{op::OpenLink, {}}, Needs::nothing},
    {{op::SelectProgram, {I2(3)}}, Needs::brick},
    {{op::SetupSensor, {I2(0), I2(1)}}, Needs::brick},
    {{op::SetupSensorMode, {I2(0), I2(1), I2(0)}}, Needs::brick},
    {{op::SwitchOn, {Str("0")}}, Needs::brick},
    {{op::SwitchOff, {Str("0")}}, Needs::brick},
    {{op::SetDirectionA, {Str("0")}}, Needs::brick},
    {{op::SetDirectionB, {Str("0")}}, Needs::brick},
    {{op::SetVariable, {I2(0), I2(2), I2(1)}}, Needs::brick},
    {{op::AddToVariable, {I2(0), I2(2), I2(1)}}, Needs::brick},
    {{op::ReadValue, {I2(9), I2(0)}}, Needs::brick},
    {{op::ProbeLinkA, {}}, Needs::nothing},
    {{op::ProbeLinkB, {}}, Needs::nothing},
    {{op::ProbeLinkC, {}}, Needs::nothing},
    {{op::OpenTaskBlock, {I2(0)}}, Needs::nothing},
    {{op::OpenWhileBlock, {I2(0), I2(0), I2(1), I2(2), I2(3)}}, Needs::nothing},
    {{op::OpenRepeatBlock, {I2(2), I2(2)}}, Needs::nothing},
    {{op::OpenIfBlock, {I2(9), I2(0), I2(2), I2(2), I2(1)}}, Needs::nothing},
    {{op::Delay, {I2(2), I2(1)}}, Needs::nothing},
    {{op::OpenElseBranch, {}}, Needs::nothing},
    {{op::CloseIfBlock, {}}, Needs::nothing},
    {{op::CloseRepeatBlock, {}}, Needs::nothing},
    {{op::CloseWhileBlock, {}}, Needs::nothing},
    {{op::CloseTaskBlock, {}}, Needs::taskBlock},
    {{op::RunTask, {I2(0)}}, Needs::brick},
    {{op::CloseLink, {}}, Needs::nothing},
};

// The calls that need nothing but the brick's answer, each able to go on its own.
inline std::vector<Call> callsThatNeedTheBrick() {
  std::vector<Call> calls;
  for (const ValidCall& valid : kOneValidCallEach) {
    if (valid.needs == Needs::brick) calls.push_back(valid.call);
  }
  return calls;
}

}  // namespace kel::sim::test
