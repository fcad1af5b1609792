#include "editor/recent_files.h"

#include <algorithm>

namespace kel::editor {

RecentFiles::RecentFiles(std::string_view setting) {
  while (!setting.empty() && paths_.size() < kMost) {
    const std::size_t end = std::min(setting.find('\n'), setting.size());
    std::string path(setting.substr(0, end));
    if (!path.empty() && path.back() == '\r') path.pop_back();
    if (!path.empty() && std::ranges::find(paths_, path) == paths_.end())
      paths_.push_back(std::move(path));
    setting.remove_prefix(std::min(end + 1, setting.size()));
  }
}

void RecentFiles::add(const std::string& path) {
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMost) paths_.resize(kMost);
}

void RecentFiles::remove(const std::string& path) {
  std::erase(paths_, path);
}

std::string RecentFiles::settingText() const {
  std::string text;
  for (const std::string& path : paths_) {
    if (!text.empty()) text += '\n';
    text += path;
  }
  return text;
}

}  // namespace kel::editor
