/*
 * Builds a random file name from a generator that each thread seeds once, so concurrent calls
 * share no state.
 */
#include "platform/file/temp_name.h"

#include <random>
#include <string_view>

namespace kel::file {

std::string tempFileName() {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 pick{std::random_device{}()};
  // Both bounds are inclusive, hence the minus one.
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::string name = ".kelmora-";
  for (int i = 0; i < 10; ++i) name += kLetters[letter(pick)];
  return name + ".tmp";
}

}  // namespace kel::file
