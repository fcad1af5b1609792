// Reading a program file: a text whole, and a clear refusal for what is no program file, without
// ever waiting on a pipe or reading a huge file to its end.
#include "language/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kel::language::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each starts with an empty directory. The
// process id in the name keeps test processes running at the same time apart.
class ProgramFileTest : public ::testing::Test {
 protected:
  ProgramFileTest() { fs::create_directories(dir); }
  ~ProgramFileTest() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned. Binary mode keeps "\r\n" as it is.
  std::string write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  const fs::path dir =
      fs::temp_directory_path() / ("kelmora-program-file-" + std::to_string(::getpid()));
};

TEST_F(ProgramFileTest, ReadsATextWholeUpToTheLimit) {
  EXPECT_EQ(readProgramFile(write("loop.txt", "on A\r\noff A")), "on A\r\noff A");
  const std::string full(kMaxProgramFileBytes, '#');
  EXPECT_EQ(readProgramFile(write("full.txt", full)).size(), kMaxProgramFileBytes);
}

TEST_F(ProgramFileTest, RefusesWhatIsNoProgramFile) {
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
  // of failing it.
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {(dir / "none.txt").string(),
       (dir / "none.txt").string() + ": cannot read it: No such file or directory"},
      {dir.string(), dir.string() + ": not a program file (not a regular file)"},
      {fifo, fifo + ": not a program file (not a regular file)"},
      {write("big.txt", std::string(kMaxProgramFileBytes + 1, '#')),
       (dir / "big.txt").string() +
           ": too large for a program text (more than 4 MB; the brick holds far less)"},
  };
  // Returning normally is a failure too. The size case is one byte over the limit that the test
  // above still reads.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      readProgramFile(c.path);
      ADD_FAILURE() << "read";
    } catch (const ProgramFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace kel::language::test
