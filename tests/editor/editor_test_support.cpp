/*
 * Makes distinct scratch names and moves whole files byte for byte, without newline translation.
 */
#include "tests/editor/editor_test_support.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

namespace kel::editor::test {

std::string ScratchFolder::unique() {
  static std::atomic<int> count{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The count keeps names apart when two calls read the same clock tick.
  return std::to_string(now) + "-" + std::to_string(count++);
}

// A file that cannot be opened gives "", just like an empty one.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace kel::editor::test
