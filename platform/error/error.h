#pragma once

#include <stdexcept>

namespace kel {

// Every error the program raises derives from this; what() is the text a user sees. Failures of
// a call into a control add a code (com::SystemError); the window layer and the simulated brick
// raise this one, or their own kinds of it, for failures that have nothing to do with a call.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kel
