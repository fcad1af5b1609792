#pragma once

#include <filesystem>
#include <string>

namespace kel::file {

// The path of a file a person named, given in UTF-8 as every path of the program is. Taken as a
// plain string it would be read in Windows' ANSI code page, and a file or folder with an umlaut
// in its name would not be found; POSIX takes the bytes as they are.
inline std::filesystem::path filePath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace kel::file
