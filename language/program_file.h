#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/file/read_file.h"

namespace kel::language {

// The most a program file may hold. Ten full tasks of the brick written out with long comments
// stay far below it; a larger file is not a program, and reading it whole would only cost time
// and memory.
inline constexpr std::size_t kMaxProgramFileBytes = 4u << 20;

// A program file could not be read, or is not a program text. what() says which and why,
// starting with the file's name, in the user's language.
class ProgramFileError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Reads a program text file whole. Refuses, with a ProgramFileError, a file that cannot be
// opened, is not a regular file (unless `streams` takes pipes and devices too), is larger than
// kMaxProgramFileBytes, or whose text is stored in a way a program text is not: UTF-16, or lines
// that end in CR alone. What is left of its content is judged by compile(), which reports binary
// content and invalid UTF-8 by line and column.
std::string readProgramFile(const std::string& path,
                            file::Streams streams = file::Streams::refused);

// The same for a text that comes on a stream open already (standard input), called `name` in
// what is said of it.
std::string readProgramText(std::istream& in, const std::string& name);

// What is wrong with how `text` is stored, as the sentence after a file's name in the user's
// language; empty when nothing is.
std::string storageFault(std::string_view text);

}  // namespace kel::language
