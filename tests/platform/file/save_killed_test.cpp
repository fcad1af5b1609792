// A save killed half way, as a crash or a person's kill strikes it: the old file stays whole, and
// what the killed save wrote is gone at once (an unnamed file) or with the next save in that
// folder (a named temporary).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file/save_file.h"
#include "tests/support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide_text.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace kel::file {
namespace {

constexpr const char* kSize = "3000000";  // bytes, as a long timeline's CSV

// Starts kel_save_and_stop on `path`, waits until it stands between writing and replacing, and
// kills it there. Returns what it said: "stopped\n" once it got there.
std::string killHalfWay(const std::string& path, bool named) {
  std::vector<std::string> args{KEL_SAVE_AND_STOP, path, kSize};
  if (named) args.emplace_back("named");
  std::string said;
#ifdef _WIN32
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return "no pipe";
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  // The helper's path as the build wrote it, which may be the host's: the system takes it whole.
  wchar_t program[MAX_PATH];
  if (GetFullPathNameW(widen(args[0]).c_str(), MAX_PATH, program, nullptr) == 0) return "no path";
  std::wstring line;
  for (const std::string& arg : args) line += L"\"" + widen(arg) + L"\" ";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = write;
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &start, &process);
  CloseHandle(write);
  if (!started) {
    CloseHandle(read);
    return "not started: system error " + std::to_string(GetLastError());
  }
  char buffer[64];
  DWORD got = 0;
  while (said.find('\n') == std::string::npos &&
         ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    said.append(buffer, got);
  }
  TerminateProcess(process.hProcess, 9);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(read);
  // The helper's standard output is a text stream there.
  std::erase(said, '\r');
#else
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (spawned != 0) {
    ::close(pipe[0]);
    return "not started: error " + std::to_string(spawned);
  }
  char buffer[64];
  ssize_t got = 0;
  while (said.find('\n') == std::string::npos &&
         (got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipe[0]);
#endif
  return said;
}

bool isTemporary(const std::string& name) {
  return name.rfind(".kelmora-", 0) == 0;
}

// Where unnamed files are had, a killed save leaves nothing at all.
#ifndef _WIN32
TEST(SaveKilled, AnUnnamedFileLeavesNothingBehind) {
  test::ScratchFolder folder;
  folder.write("timeline.csv", "old\n");
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_EQ(killHalfWay(folder.path("timeline.csv"), false), "stopped\n");
    EXPECT_EQ(folder.read("timeline.csv"), "old\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"timeline.csv"});
  }
}
#endif

// A named temporary outlives the killed save; the next save in the folder removes it, so kills
// never pile temporaries up.
TEST(SaveKilled, TheNextSaveRemovesANamedTemporaryLeftBehind) {
  test::ScratchFolder folder;
  folder.write("timeline.csv", "old\n");
  folder.write("other.csv", "left alone\n");
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_EQ(killHalfWay(folder.path("timeline.csv"), true), "stopped\n");
    EXPECT_EQ(folder.read("timeline.csv"), "old\n");
    const std::vector<std::string> names = folder.names();
    ASSERT_EQ(names.size(), 3u) << "one temporary, of the latest kill";
    EXPECT_TRUE(isTemporary(names[0])) << names[0];
  }
  saveFile(folder.path("other.csv"), "saved\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"other.csv", "timeline.csv"}));
  EXPECT_EQ(folder.read("other.csv"), "saved\n");
  EXPECT_EQ(folder.read("timeline.csv"), "old\n");
}

}  // namespace
}  // namespace kel::file
