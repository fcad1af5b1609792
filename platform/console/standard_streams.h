#pragma once

#include <iosfwd>
#include <string>

namespace kel::console {

// The program's standard input, output and error, as a run without a window uses them. Each
// system's entry point makes its own: over the process's descriptors, or its console and
// handles.
class StandardStreams {
 public:
  virtual std::istream& in() = 0;
  virtual std::ostream& out() = 0;
  virtual std::ostream& errors() = 0;
  // The system's words for why a write to out() failed, once one has ("No space left on
  // device"); empty while none has.
  virtual std::string outFault() const = 0;

 protected:
  ~StandardStreams() = default;
};

}  // namespace kel::console
