#pragma once

#include <string>

namespace kel::editor {

// What the file a text was opened from or saved to held then, so that a save over it can tell
// whether someone else (another program, a second Kelmora) wrote it since.
class DiskCopy {
 public:
  void remember(std::string path, std::string content) {
    path_ = std::move(path);
    content_ = std::move(content);
  }
  void forget() {
    path_.clear();
    content_.clear();
  }
  // Whether saving to `path` would write over something this text never saw there: the file it
  // knows, changed since; a file gone since is no loss.
  bool changedSince(const std::string& path) const;

 private:
  std::string path_;
  std::string content_;
};

}  // namespace kel::editor
