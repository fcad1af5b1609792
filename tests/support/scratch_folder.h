#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kel::test {

// An empty folder of its own for one test, removed with what it holds when the test is done.
// Paths come and go as UTF-8, as a person's choice reaches the program.
class ScratchFolder {
 public:
  ScratchFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("kel-save-test-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& root() const noexcept { return root_; }
  std::string path(const std::string& name) const { return utf8(root_ / name); }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
    out << content;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Everything in the folder, hidden entries too, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      found.push_back(utf8(entry.path().filename()));
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  static std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
  }

  std::filesystem::path root_;
};

}  // namespace kel::test
