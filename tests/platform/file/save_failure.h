#pragma once

#include <string>
#include <string_view>

#include "platform/file/save_file.h"

namespace kel::test {

// What a failed save said, or "" when it did not fail.
inline std::string failureOf(const std::string& path, std::string_view content) {
  try {
    file::saveFile(path, content);
  } catch (const file::SaveError& error) {
    return error.what();
  }
  return "";
}

}  // namespace kel::test
