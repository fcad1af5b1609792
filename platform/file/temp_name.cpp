#include "platform/file/temp_name.h"

#include <algorithm>
#include <random>

namespace kel::file {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kStart = ".kelmora-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kRandomLetters = 10;

}  // namespace

std::string tempFileName() {
  thread_local std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::string name(kStart);
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[letter(pick)];
  return name += kEnd;
}

bool isTempFileName(std::string_view name) {
  if (name.size() != kStart.size() + kRandomLetters + kEnd.size() || !name.starts_with(kStart) ||
      !name.ends_with(kEnd)) {
    return false;
  }
  const std::string_view letters = name.substr(kStart.size(), kRandomLetters);
  return std::all_of(letters.begin(), letters.end(),
                     [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

}  // namespace kel::file
