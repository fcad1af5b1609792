#include "panel/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/error/error.h"

namespace kel::panel {

void writeTextFile(const std::string& path, const std::string& text) {
  errno = 0;
  // The path is UTF-8 on every system; on Windows a plain string would be read in the ANSI code
  // page, and a folder with an umlaut in its name would not be found.
  const std::filesystem::path where(std::u8string(path.begin(), path.end()));
  std::ofstream out(where, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (out) out.close();
  if (!out) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
    throw kel::Error("The timeline could not be saved to " + path + ": " + reason + ".");
  }
}

}  // namespace kel::panel
