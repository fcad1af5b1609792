#include "panel/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/error/error.h"

namespace kel::panel {

void writeTextFile(const std::string& path, const std::string& text) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (out) out.close();
  if (!out) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
    throw kel::Error("The timeline could not be saved to " + path + ": " + reason + ".");
  }
}

}  // namespace kel::panel
