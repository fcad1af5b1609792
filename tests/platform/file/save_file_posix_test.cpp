/*
 * Covers what saveFile must respect on a POSIX file system: special files, permission bits,
 * symbolic links and read-only files. Each test sets up its own scratch folder, saves through
 * failureOf, where an empty string means success, and then looks at what is on disk. The file
 * modes come from modeOf, which looks at a link itself and not at its target.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file/save_file.h"
#include "platform/file/system_reason.h"
#include "tests/platform/file/save_failure.h"
#include "tests/support/scratch_folder.h"

namespace kel::file {
namespace {

using test::failureOf;

// Uses lstat because stat would follow a link and report the file behind it. If the call fails,
// the check is recorded and the zeroed struct gives mode 0, which matches none of the file types
// tested for.
mode_t modeOf(const std::string& path) {
  struct stat there {};
  EXPECT_EQ(lstat(path.c_str(), &there), 0) << path;
  return there.st_mode;
}

// A pipe nobody reads would hold an open() for writing until a reader comes; the test's
// timeout, a few seconds, catches a save that opens one.
TEST(SaveFilePosix, RefusesWhatIsNoFileWithoutOpeningIt) {
  test::ScratchFolder folder;
  ASSERT_EQ(mkfifo(folder.path("pipe.csv").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.root() / "folder.csv");
  const struct {
    const char* name;
    std::string path;
    std::string why;
    bool (*still)(mode_t);
  } cases[] = {
      {"a named pipe", folder.path("pipe.csv"), "it is a named pipe, not a file",
       [](mode_t m) { return S_ISFIFO(m); }},
      {"a folder", folder.path("folder.csv"), "it is a folder",
       [](mode_t m) { return S_ISDIR(m); }},
      {"a device", "/dev/null", "it is a device, not a file", [](mode_t m) { return S_ISCHR(m); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.path, "time_ms,signal,value\n"), c.why);
    EXPECT_TRUE(c.still(modeOf(c.path))) << "it is still what it was";
  }
  // The full listing also shows that the refused saves left no temporary file behind.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"folder.csv", "pipe.csv"}));
}

TEST(SaveFilePosix, KeepsWhoMayReadTheFile) {
  test::ScratchFolder folder;
  folder.write("private.csv", "old");
  // Set with chmod because the umask can trim the mode of a new file. 0640 differs from the 0600
  // of a mkstemp file and the 0644 of a common umask, so a mode that is not carried over shows.
  ASSERT_EQ(chmod(folder.path("private.csv").c_str(), 0640), 0);
  EXPECT_EQ(failureOf(folder.path("private.csv"), "new"), "");
  // The mask drops the file type bits, which st_mode holds beside the permissions.
  EXPECT_EQ(modeOf(folder.path("private.csv")) & 07777, 0640u);
  EXPECT_EQ(folder.read("private.csv"), "new");
}

TEST(SaveFilePosix, ALinkStaysALinkAndTheFileItNamesTakesTheBytes) {
  test::ScratchFolder folder;
  std::filesystem::create_directory(folder.root() / "real");
  folder.write("real/timeline.csv", "old");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory.
  std::filesystem::create_symlink("real/timeline.csv", folder.root() / "link.csv");
  std::filesystem::create_symlink("real/gone.csv", folder.root() / "dangling.csv");

  EXPECT_EQ(failureOf(folder.path("link.csv"), "new"), "");
  EXPECT_TRUE(S_ISLNK(modeOf(folder.path("link.csv"))));
  EXPECT_EQ(folder.read("real/timeline.csv"), "new");

  EXPECT_EQ(failureOf(folder.path("dangling.csv"), "new"),
            "it is a link to a file that does not exist");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling.csv", "link.csv", "real"}));
}

TEST(SaveFilePosix, RefusesAFileItMayNotWrite) {
  // Root may write any file, so for root a read-only mode is no refusal.
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  test::ScratchFolder folder;
  folder.write("locked.csv", "old");
  ASSERT_EQ(chmod(folder.path("locked.csv").c_str(), 0444), 0);
  // A rename over the file would need write permission on the folder alone, so the refusal has to
  // come from the file's own mode.
  EXPECT_EQ(failureOf(folder.path("locked.csv"), "new"), systemReason(EACCES));
  EXPECT_EQ(folder.read("locked.csv"), "old");
}

}  // namespace
}  // namespace kel::file
