#include "editor/disk_copy.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/file/file_path.h"

namespace kel::editor {

bool DiskCopy::changedSince(const std::string& path) const {
  if (path_.empty() || path != path_) return false;
  const std::filesystem::path file = file::filePath(path);
  std::error_code code;
  if (!std::filesystem::exists(file, code)) return false;
  // Compared by content: a time stamp does not tell two saves within one second apart.
  if (std::filesystem::file_size(file, code) != content_.size() || code) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // unreadable now: it is no longer what was seen
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return now != content_;
}

}  // namespace kel::editor
