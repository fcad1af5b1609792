#include "editor/program_save.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/error/error.h"

namespace kel::editor {

void saveProgramText(const std::string& path, const std::string& text) {
  errno = 0;
  const std::filesystem::path where(std::u8string(path.begin(), path.end()));
  std::ofstream out(where, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (out) out.close();
  if (!out) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
    throw kel::Error("The program text could not be saved to " + path + ": " + reason + ".");
  }
}

}  // namespace kel::editor
