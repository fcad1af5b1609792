#pragma once

#include "platform/error/error.h"
#include "platform/error/message.h"

namespace kel::sim {

// What the control says when the brick cannot take a command.
inline Message noAnswer() {
  return Message("The brick does not answer.");
}
inline Message linkClosed() {
  return Message("The link to the brick is not open.");
}

// The simulated brick refuses a call; what() is the sentence in English, message() the one the
// control says to the user in their language.
class BrickError : public kel::Error {
 public:
  using kel::Error::Error;
};

}  // namespace kel::sim
