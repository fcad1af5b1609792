#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kel::editor {

// The files a person opened or saved last, newest first, at most kMost, each once. Kept between
// runs as one setting, a path a line: a path with a line end in it is not kept.
class RecentFiles {
 public:
  static constexpr std::size_t kMost = 8;
  static constexpr std::string_view kSetting = "Editor/RecentFiles";

  RecentFiles() = default;
  // From the setting's text: what cannot be a path (an empty line) is left out.
  explicit RecentFiles(std::string_view setting);

  const std::vector<std::string>& paths() const noexcept { return paths_; }
  // `path` comes first; the oldest goes when there are too many.
  void add(const std::string& path);
  // A file that could not be opened any more.
  void remove(const std::string& path);
  std::string settingText() const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace kel::editor
