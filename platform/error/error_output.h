#pragma once

#include <iosfwd>

namespace kel {

// Where a program's errors go as lines of text: a stream it was given, or else standard error.
// Standard error is set up by the first line that goes there: the C++ standard streams, made
// with the program, would cost every start the set-up of eight streams and their locale, for
// lines that most runs never write.
class ErrorOutput {
 public:
  // Standard error.
  ErrorOutput() noexcept = default;
  // NOLINTNEXTLINE(google-explicit-constructor): any stream may take the lines.
  ErrorOutput(std::ostream& stream) noexcept : stream_(&stream) {}

  // Standard error is written through the C library's stream, unbuffered, as std::cerr writes
  // it: each line is out when its write returns, in order with what the C library writes there.
  std::ostream& stream() const;

 private:
  std::ostream* stream_ = nullptr;
};

}  // namespace kel
