#pragma once

// The real program started as a person starts it from a shell: its arguments, standard input
// from a file or nothing, standard output to a file (replaced or appended to, as `>` and `>>`
// open it), a pipe, a device, or closed (`>&-`), and what it said and how it ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kel::test {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;  // what reached the test's own file or pipe; empty for another target
  std::string err;
};

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Where standard output goes.
struct Output {
  enum class Kind { file, pipe, path, closed } kind = Kind::file;
  std::string path;  // for Kind::path: opened as `>` does, or as `>>` does with `append`
  bool append = false;

  static Output pipe() { return {Kind::pipe, {}, false}; }
  static Output to(std::string path) { return {Kind::path, std::move(path), false}; }
  static Output appendedTo(std::string path) { return {Kind::path, std::move(path), true}; }
  static Output closed() { return {Kind::closed, {}, false}; }
};

// A folder of the test's own, in which the program runs with DISPLAY and the Qt platform unset.
class ProgramProcess : public ::testing::Test {
 protected:
  ProgramProcess()
      : dir(fs::temp_directory_path() /
            ("kelmora-cli-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir);
  }
  ~ProgramProcess() override { fs::remove_all(dir); }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Runs the program with `args`, standard input from the file `in` (none: /dev/null).
  Outcome run(std::vector<std::string> args, const Output& output = {},
              const std::optional<std::string>& in = std::nullopt) const {
    args.insert(args.begin(), KEL_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + dir.string()};
    environment.insert(environment.end(), locale.begin(), locale.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    const std::string input = in ? *in : std::string("/dev/null");
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    int pipe[2] = {-1, -1};
    switch (output.kind) {
      case Output::Kind::file:
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        break;
      case Output::Kind::pipe:
        if (::pipe(pipe) != 0) ADD_FAILURE() << "no pipe";
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addclose(&actions, pipe[1]);
        break;
      case Output::Kind::path:
        posix_spawn_file_actions_addopen(&actions, 1, output.path.c_str(),
                                         O_WRONLY | O_CREAT | (output.append ? O_APPEND : O_TRUNC),
                                         0600);
        break;
      case Output::Kind::closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A name a test gives without a folder is in the test's folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (pipe[1] >= 0) ::close(pipe[1]);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      if (pipe[0] >= 0) ::close(pipe[0]);
      return outcome;
    }
    if (pipe[0] >= 0) {
      char buffer[4096];
      for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        outcome.out.append(buffer, static_cast<std::size_t>(got));
      }
      ::close(pipe[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (output.kind == Output::Kind::file) outcome.out = readFile(out);
    outcome.err = readFile(err);
    return outcome;
  }

  const fs::path dir;
  // The locale's variables the program starts with ("LANG=de_DE.UTF-8"); none: English.
  std::vector<std::string> locale;
};

}  // namespace kel::test
