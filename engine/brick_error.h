#pragma once

#include <string_view>

#include "platform/error/error.h"

namespace kel::sim {

// What the control says when the brick cannot take a command.
inline constexpr std::string_view kNoAnswerText = "The brick does not answer.";
inline constexpr std::string_view kLinkClosedText = "The link to the brick is not open.";

// The simulated brick refuses a call; what() is the sentence a user reads in the error box.
class BrickError : public kel::Error {
 public:
  using kel::Error::Error;
};

}  // namespace kel::sim
