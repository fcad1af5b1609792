#pragma once

#include <cstddef>
#include <string>

#include "platform/error/error.h"

namespace kel::language {

// The most a program file may hold. Ten full tasks of the brick written out with long comments
// stay far below it; a larger file is not a program, and reading it whole would only cost time
// and memory.
inline constexpr std::size_t kMaxProgramFileBytes = 4u << 20;

// A program file could not be read, or is not a program text. what() says which and why.
class ProgramFileError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Reads a program text file whole. Refuses, with a ProgramFileError, a file that cannot be
// opened, is not a regular file, or is larger than kMaxProgramFileBytes. Its content is not
// judged here: compile() reports binary content and invalid UTF-8 by line and column.
std::string readProgramFile(const std::string& path);

}  // namespace kel::language
