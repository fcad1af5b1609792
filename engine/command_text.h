#pragma once

#include <string>

#include "engine/operand.h"
#include "engine/output_list.h"
#include "engine/task_code.h"

namespace kel::sim {

// The brick's own terms for what a task does, as the panel lists it: "on A B C", "wait 0.50 s",
// "var 3 += 1", "while var 3 < 11", "if input 1 = 1".

std::string outputsText(OutputMask outputs);            // "A B C", "none"
std::string operandText(Operand operand);               // "var 3", "11", "input 1"
std::string conditionText(const Condition& condition);  // "var 3 < 11"
// A command that is not about the flow of a task, or a delay.
std::string commandText(const Instruction& command);
std::string repeatText(Operand count);  // "repeat 5 times"

}  // namespace kel::sim
