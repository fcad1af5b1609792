#include "platform/file/read_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

#include "platform/file/file_path.h"
#include "platform/file/system_reason.h"

namespace kel::file {

namespace {

bool takenAsStream(const std::filesystem::file_status& status) {
  return std::filesystem::is_fifo(status) || std::filesystem::is_character_file(status);
}

}  // namespace

std::string readWhole(std::istream& in, std::size_t most) {
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > most) throw ReadError(ReadError::Why::tooLarge, Message("too large"));
  }
  if (in.bad()) throw ReadError(ReadError::Why::unreadable, errnoReason(errno));
  return text;
}

std::string readWholeFile(const std::string& path, std::size_t most, Streams streams) {
  namespace fs = std::filesystem;
  const fs::path file = filePath(path);
  std::error_code code;
  const fs::file_status status = fs::status(file, code);
  if (code) {
    throw ReadError(ReadError::Why::unreadable, code.category() == std::generic_category()
                                                    ? errnoReason(code.value())
                                                    : code.message());
  }
  if (!fs::is_regular_file(status) && !(streams == Streams::taken && takenAsStream(status))) {
    throw ReadError(ReadError::Why::notAFile, Message("not a regular file"));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReadError(ReadError::Why::unreadable, errnoReason(errno));
  return readWhole(in, most);
}

}  // namespace kel::file
