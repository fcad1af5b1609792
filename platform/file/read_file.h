#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "platform/error/error.h"
#include "platform/file/streams.h"

namespace kel::file {

// A file that could not be read whole. what() is the reason alone: the system's words where it
// could not be read; the caller knows what it was reading and says the rest.
class ReadError : public kel::Error {
 public:
  enum class Why {
    unreadable,  // the system's reason is what()
    notAFile,    // a folder, or a pipe or device where none is taken
    tooLarge,    // more than the most asked for
  };
  // The system's reason, said as it is, or ours.
  ReadError(Why why, const std::string& reason) : kel::Error(reason), why_(why) {}
  ReadError(Why why, Message reason) : kel::Error(std::move(reason)), why_(why) {}
  Why why() const noexcept { return why_; }

 private:
  Why why_;
};

// Reads the file at `path` (UTF-8) whole, at most `most` bytes: the size is judged on what is
// read, not on what the folder says, so that a file that grows as it is read cannot slip past,
// and a stream is never read far beyond it.
std::string readWholeFile(const std::string& path, std::size_t most, Streams streams);

// The same for a stream that is open already (standard input).
std::string readWhole(std::istream& in, std::size_t most);

}  // namespace kel::file
