#include "platform/error/error_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kel {
namespace {

// Descriptor 2 handed to `path` (opened for writing) while it lives, then given back.
class StandardErrorTo {
 public:
  explicit StandardErrorTo(const std::string& path) : saved_(dup(2)) {
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(file, 0) << path;
    dup2(file, 2);
    close(file);
  }
  ~StandardErrorTo() {
    std::fflush(stderr);
    std::clearerr(stderr);
    dup2(saved_, 2);
    close(saved_);
  }
  StandardErrorTo(const StandardErrorTo&) = delete;
  StandardErrorTo& operator=(const StandardErrorTo&) = delete;

 private:
  int saved_;
};

// The lines are out as each write returns, between what the C library writes there, so that a
// program killed right after an error has said it.
TEST(ErrorOutput, WritesStandardErrorAtOnceInOrderWithTheCLibrary) {
  const test::ScratchFolder folder;
  const std::string path = folder.path("stderr.txt");
  {
    const StandardErrorTo redirect(path);
    std::fputs("C: one\n", stderr);
    ErrorOutput().stream() << "Kelmora: " << 2 << " lines\n";
    EXPECT_EQ(folder.read("stderr.txt"), "C: one\nKelmora: 2 lines\n");
    std::fputs("C: three\n", stderr);
    ErrorOutput().stream() << 'x' << '\n';
  }
  EXPECT_EQ(folder.read("stderr.txt"), "C: one\nKelmora: 2 lines\nC: three\nx\n");
}

TEST(ErrorOutput, AGivenStreamTakesTheLinesInsteadOfStandardError) {
  const test::ScratchFolder folder;
  const std::string path = folder.path("stderr.txt");
  std::ostringstream given;
  {
    const StandardErrorTo redirect(path);
    const ErrorOutput output(given);
    output.stream() << "Kelmora: a line\n";
  }
  EXPECT_EQ(given.str(), "Kelmora: a line\n");
  EXPECT_EQ(folder.read("stderr.txt"), "");
}

// A full disk: the write fails, and the stream says so instead of claiming the line went out.
TEST(ErrorOutput, AFailedWriteLeavesTheStreamFailed) {
  std::ostream& stream = ErrorOutput().stream();
  {
    const StandardErrorTo redirect("/dev/full");
    stream << "Kelmora: lost\n" << std::flush;
    EXPECT_TRUE(stream.fail());
  }
  stream.clear();
  stream << "" << std::flush;
  EXPECT_TRUE(stream.good());
}

}  // namespace
}  // namespace kel
