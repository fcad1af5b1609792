#include "panel/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/error/error.h"

namespace kel::panel {
namespace {

TEST(TextFile, ReplacesTheFileAndNamesThePathWhenItCannot) {
  const auto folder = std::filesystem::temp_directory_path() / "kel-text-file-test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "timeline.csv").string();
  writeTextFile(path, "first, longer text\n");
  writeTextFile(path, "time_ms,signal,value\n");
  {
    std::ifstream in(path, std::ios::binary);  // closed before the folder goes: Windows insists
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), "time_ms,signal,value\n");
  }

  const std::string missing = (folder / "no such folder" / "timeline.csv").string();
  try {
    writeTextFile(missing, "x");
    FAIL() << "wrote into a folder that does not exist";
  } catch (const kel::Error& error) {
    EXPECT_EQ(
        std::string(error.what()).rfind("The timeline could not be saved to " + missing + ": ", 0),
        0u)
        << error.what();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kel::panel
