#include "language/program_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/file/file_path.h"

namespace kel::language {

std::string readProgramFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file = kel::file::filePath(path);
  std::error_code code;
  const fs::file_status status = fs::status(file, code);
  if (code) throw ProgramFileError(path + ": cannot read it: " + code.message());
  if (!fs::is_regular_file(status)) {
    throw ProgramFileError(path + ": not a program file (not a regular file)");
  }
  // The size is checked on what is read, not only on what the directory says, so that a file
  // that grows while it is read cannot slip past.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ProgramFileError(path + ": cannot read it: " + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxProgramFileBytes) {
      throw ProgramFileError(path + ": too large for a program text (more than " +
                             std::to_string(kMaxProgramFileBytes >> 20) +
                             " MB; the brick holds far less)");
    }
  }
  if (in.bad()) throw ProgramFileError(path + ": cannot read it: " + std::strerror(errno));
  return text;
}

}  // namespace kel::language
