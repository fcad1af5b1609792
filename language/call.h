#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "brick_interface/operations.h"

namespace kel::language {

using brick_interface::Argument;

// One operation of the brick control that a program text becomes, with its arguments in the
// control's order and the line of the text it came from. A block's closing call belongs to the
// line that opened the block, and the calls that open the link, select the program and open a
// task to the line that named them (or, where the text names none, to its first command).
struct Call {
  brick_interface::Op op = brick_interface::Op::OpenLink;
  std::vector<Argument> args;
  int line = 1;
  friend bool operator==(const Call&, const Call&) = default;
};

// The call as source code would write it: `OpenRepeatBlock(2, 5)`, `SwitchOn("012")`,
// `CloseTaskBlock()`.
std::string callText(const Call& call);

}  // namespace kel::language
