#include "platform/file/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file/save_fault.h"
#include "platform/file/system_reason.h"
#include "tests/platform/file/save_failure.h"
#include "tests/support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kel::file {
namespace {

#ifdef _WIN32
// The codes are the platform's own, because they are both injected as faults and looked up by
// systemReason, which must agree on the numbering.
constexpr int kDiskFull = ERROR_DISK_FULL;
constexpr int kBrokenMedium = ERROR_WRITE_FAULT;
constexpr int kReadOnlyMedium = ERROR_WRITE_PROTECT;
constexpr int kMissingFolder = ERROR_PATH_NOT_FOUND;
#else
constexpr int kDiskFull = ENOSPC;
constexpr int kBrokenMedium = EIO;
constexpr int kReadOnlyMedium = EROFS;
constexpr int kMissingFolder = ENOENT;
#endif

using test::failureOf;

TEST(SaveFile, PutsExactlyTheNewBytesInPlaceAndNothingBeside) {
  // The length is given because the bytes contain zeros, at which a plain C string would end: 8
  // bytes up to the second line feed, two zeros and 0xff make 11. The line ends among them would
  // show a write in text mode.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  const struct {
    const char* name;
    const char* old;  // nullptr: there is no file yet
    std::string content;
  } cases[] = {
      {"a new file", nullptr, "time_ms,signal,value\n"},
      {"over a longer file", "first, longer text\nand a second line\n", "time_ms\n"},
      {"over a shorter file", "x", binary},
      {"emptied", "something\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const std::string path = folder.path("timeline.csv");
    if (c.old) folder.write("timeline.csv", c.old);
    EXPECT_EQ(failureOf(path, c.content), "");
    EXPECT_EQ(folder.read("timeline.csv"), c.content);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"timeline.csv"});
  }
}

TEST(SaveFile, AFailingStepLeavesTheOldFileAsItWasAndNoTemporaryFile) {
  const std::string old = "time_ms,signal,value\n0,A on,0\n";
  const std::string content(100000, 'n');
  const struct {
    const char* name;
    SaveStep step;
    int code;
    std::size_t writtenFirst;
  } faults[] = {
      {"no room for a new file", SaveStep::create, kDiskFull, 0},
      {"a read-only medium", SaveStep::create, kReadOnlyMedium, 0},
      {"full before the first byte", SaveStep::write, kDiskFull, 0},
      {"full half way", SaveStep::write, kDiskFull, 4096},
      {"full at the last byte", SaveStep::write, kDiskFull, content.size() - 1},
      {"a medium that breaks", SaveStep::write, kBrokenMedium, 512},
      {"a flush that fails", SaveStep::flush, kBrokenMedium, 0},
      {"a rename that fails", SaveStep::replace, kBrokenMedium, 0},
  };
  for (const bool named : {false, true}) {
    for (const bool existed : {true, false}) {
      for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.name) + (existed ? ", over an old file" : ", a new file") +
                     (named ? ", through a named temporary" : ""));
        std::optional<ScopedNoUnnamedFiles> noUnnamed;
        if (named) noUnnamed.emplace();
        test::ScratchFolder folder;
        folder.write("other.csv", "left alone\n");
        if (existed) folder.write("timeline.csv", old);
        {
          const ScopedSaveFault fault(f.step, f.code, f.writtenFirst);
          EXPECT_EQ(failureOf(folder.path("timeline.csv"), content), systemReason(f.code));
        }
        if (existed) {
          const std::string now = folder.read("timeline.csv");
          EXPECT_TRUE(now == old) << "not byte for byte: " << now.size() << " bytes";
          EXPECT_EQ(folder.names(), (std::vector<std::string>{"other.csv", "timeline.csv"}));
        } else {
          EXPECT_EQ(folder.names(), std::vector<std::string>{"other.csv"});
        }
        EXPECT_EQ(folder.read("other.csv"), "left alone\n");
      }
    }
  }
}

// What killed saves left is removed by the next save in that folder; what a save holds open now,
// and whatever else only looks alike, stays.
TEST(SaveFile, RemovesTheTemporariesThatKilledSavesLeft) {
  test::ScratchFolder folder;
  const std::vector<std::string> left{".kelmora-abcdefghij.tmp", ".kelmora-0123456789.tmp"};
  const std::vector<std::string> alike{".kelmora-notes.txt", ".kelmora-abc.tmp",
                                       "kelmora-abcdefghij.tmp"};
  for (const std::string& name : left) folder.write(name, std::string(10000, 'n'));
  for (const std::string& name : alike) folder.write(name, "mine\n");
  const std::string held = ".kelmora-heldbyasav.tmp";
  folder.write(held, "being written\n");
  {
    // As a save of another process holds its temporary while it writes it.
#ifdef _WIN32
    const HANDLE holding = CreateFileW((folder.root() / held).c_str(), GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holding, INVALID_HANDLE_VALUE);
#else
    const int holding = open(folder.path(held).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holding, 0);
    ASSERT_EQ(flock(holding, LOCK_EX), 0);
#endif
    EXPECT_EQ(failureOf(folder.path("timeline.csv"), "new\n"), "");
#ifdef _WIN32
    CloseHandle(holding);
#else
    close(holding);
#endif
  }
  std::vector<std::string> want = alike;
  want.push_back(held);
  want.emplace_back("timeline.csv");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(folder.names(), want);
  for (const std::string& name : alike) EXPECT_EQ(folder.read(name), "mine\n") << name;
}

TEST(SaveFile, AFaultLastsAsLongAsItsScope) {
  test::ScratchFolder folder;
  const std::string path = folder.path("timeline.csv");
  {
    const ScopedSaveFault full(SaveStep::write, kDiskFull, 1);
    {
      // Faults nest: this one hides the outer one, and its end brings the outer one back, so the
      // next save fails for lack of space after one byte of "abc".
      const ScopedSaveFault broken(SaveStep::flush, kBrokenMedium);
      EXPECT_EQ(failureOf(path, "abc"), systemReason(kBrokenMedium)) << "the innermost counts";
    }
    EXPECT_EQ(failureOf(path, "abc"), systemReason(kDiskFull));
  }
  EXPECT_EQ(failureOf(path, "abc"), "");
  EXPECT_EQ(folder.read("timeline.csv"), "abc");
}

TEST(SaveFile, NamesTheSystemsReasonForAMissingFolder) {
  test::ScratchFolder folder;
  const std::string path = folder.path("no such folder") + "/timeline.csv";
  EXPECT_EQ(failureOf(path, "x"), systemReason(kMissingFolder));
  // The save does not create the missing folder on its way.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST(SystemReason, IsPartOfASentence) {
  for (const int code : {kDiskFull, kBrokenMedium, kReadOnlyMedium, kMissingFolder}) {
    const std::string reason = systemReason(code);
    SCOPED_TRACE(reason);
    ASSERT_FALSE(reason.empty());
    // The reason is put inside a longer sentence, so it may not bring the line break and full stop
    // with which Windows ends its messages.
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(reason.back(), '.');
    EXPECT_NE(reason.back(), ' ');
  }
  // A single fallback text for all codes would pass the checks above but not this one.
  EXPECT_NE(systemReason(kDiskFull), systemReason(kMissingFolder));
}

}  // namespace
}  // namespace kel::file
