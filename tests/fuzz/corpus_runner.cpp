// Runs every kept input of one fuzz target as an ordinary test, so that what a fuzzer once found
// stays found.
//
// A target checks what must hold itself and aborts when it does not, as libFuzzer expects: the
// abort ends this binary and ctest reports the test failed; the input that did it is the last one
// named on the output. What fails here as a test is an exception escaping a target, which
// libFuzzer would also count as a crash. A target's result is not checked: libFuzzer reserves
// every value but 0, and the targets return nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzCorpus, EveryKeptInputRunsCleanly) {
  const std::filesystem::path dir = KEL_FUZZ_CORPUS;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    std::cout << "input " << name << std::endl;  // flushed: an abort leaves it as the last line
    EXPECT_NO_THROW(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no kept inputs in " << dir;
}
