#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file/save_file.h"
#include "tests/platform/file/save_failure.h"
#include "tests/support/scratch_folder.h"

namespace kel::file {
namespace {

using test::failureOf;

// A pipe with its one instance waiting for a client: a save that opened it for writing would
// connect, and its bytes would wait for a reader that never comes.
TEST(SaveFileWin32, RefusesWhatIsNoFileWithoutWritingToIt) {
  test::ScratchFolder folder;
  std::filesystem::create_directory(folder.root() / "folder.csv");
  const std::string pipe = "\\\\.\\pipe\\kel-save-test-" + std::to_string(GetCurrentProcessId());
  const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_INBOUND,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const struct {
    const char* name;
    std::string path;
    std::string why;
  } cases[] = {
      {"a folder", folder.path("folder.csv"), "it is a folder"},
      {"a named pipe", pipe, "it is a named pipe, not a file"},
      {"a device", "NUL", "it is a device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.path, "time_ms,signal,value\n"), c.why);
  }
  DWORD waiting = 0;
  if (!PeekNamedPipe(server, nullptr, 0, nullptr, &waiting, nullptr)) {
    // Nobody connected, or a look that connected and went: either way nothing was written.
    const DWORD error = GetLastError();
    EXPECT_TRUE(error == ERROR_PIPE_LISTENING || error == ERROR_BROKEN_PIPE) << error;
  }
  EXPECT_EQ(waiting, 0u) << "nothing was sent down the pipe";
  CloseHandle(server);
  EXPECT_TRUE(std::filesystem::is_directory(folder.root() / "folder.csv"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"folder.csv"});
}

TEST(SaveFileWin32, LeavesAReadOnlyFileAsItIs) {
  test::ScratchFolder folder;
  folder.write("locked.csv", "old");
  const std::wstring locked = (folder.root() / "locked.csv").wstring();
  ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(failureOf(folder.path("locked.csv"), "new"), "the file is read-only");
  EXPECT_EQ(folder.read("locked.csv"), "old");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"locked.csv"});
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

}  // namespace
}  // namespace kel::file
