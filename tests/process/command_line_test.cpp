// The real program's command line, run as a process with no display: its exit codes, what it
// writes to standard output and standard error, and the files it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class CommandLine : public ::testing::Test {
 protected:
  CommandLine() {
    dir = fs::temp_directory_path() /
          ("kelmora-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    writeFile(dir / "loop.txt",
              "# LOOP as the panel lists it\n"
              "forward A B C\n"
              "repeat 5 times\n"
              "  on A B C\n"
              "  wait 0.50 s\n"
              "  off A C\n"
              "  wait 0.50 s\n");
    writeFile(dir / "bad.txt", "repaet 5 times\n  on D\n");
  }
  ~CommandLine() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }

  // Runs the program with `args`, DISPLAY and the Qt platform unset, in the test's folder.
  Outcome run(std::vector<std::string> args) const {
    args.insert(args.begin(), KEL_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + dir.string()};
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return outcome;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = readFile(out);
    outcome.err = readFile(err);
    return outcome;
  }

  fs::path dir;
};

TEST_F(CommandLine, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: kelmora ", 0), 0u) << help.out;
  for (const char* option : {"--check", "--calls", "--run", "--seconds", "--csv", "--trace"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");
  // Every description starts in one column, its further lines too.
  std::istringstream lines(help.out);
  std::set<std::size_t> columns;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start > std::string("       ").size()) {
      columns.insert(start);  // a description's further line
    } else if (const std::size_t gap = line.find("  ", start); gap != std::string::npos) {
      columns.insert(line.find_first_not_of(' ', gap));
    }
  }
  EXPECT_EQ(columns.size(), 1u) << help.out;
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "kelmora " KEL_VERSION "\n");
}

TEST_F(CommandLine, CheckReportsEveryFaultOfEveryFileAsCompilersDo) {
  const Outcome sound = run({"--check", path("loop.txt")});
  EXPECT_EQ(sound.exitCode, 0);
  EXPECT_EQ(sound.out + sound.err, "");

  const Outcome faulty = run({"--check", path("bad.txt"), path("loop.txt"), path("none.txt")});
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_EQ(faulty.out, "");
  EXPECT_EQ(faulty.err, path("bad.txt") +
                            ":1:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)\n" +
                            path("bad.txt") +
                            ":2:6: error: unknown output \"D\": the outputs are A, B and C\n"
                            "Kelmora: " +
                            path("none.txt") + ": cannot read it: No such file or directory\n");
}

// A warning is printed as compilers print one and stops nothing: the exit code is still 0.
TEST_F(CommandLine, AWarningIsPrintedAndTheTextStillPasses) {
  writeFile(dir / "never.txt", "repeat 0 times\n  on A\n");
  const std::string warning =
      path("never.txt") +
      ":1:8: warning: the brick never does the lines under \"repeat 0 times\"\n";
  const Outcome checked = run({"--check", path("never.txt")});
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.out, "");
  EXPECT_EQ(checked.err, warning);
  const Outcome calls = run({"--calls", path("never.txt")});
  EXPECT_EQ(calls.exitCode, 0);
  EXPECT_EQ(calls.out,
            "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nOpenRepeatBlock(2, 0)\n"
            "SwitchOn(\"0\")\nCloseRepeatBlock()\nCloseTaskBlock()\n");
  EXPECT_EQ(calls.err, warning);
}

TEST_F(CommandLine, CallsPrintsOneCallPerLine) {
  const Outcome calls = run({"--calls", path("loop.txt")});
  EXPECT_EQ(calls.exitCode, 0);
  EXPECT_EQ(calls.out,
            "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSetDirectionA(\"012\")\n"
            "OpenRepeatBlock(2, 5)\nSwitchOn(\"012\")\nDelay(2, 50)\nSwitchOff(\"02\")\n"
            "Delay(2, 50)\nCloseRepeatBlock()\nCloseTaskBlock()\n");
  EXPECT_EQ(calls.err, "");
  const Outcome faulty = run({"--calls", path("bad.txt")});
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_EQ(faulty.out, "");
  EXPECT_NE(faulty.err.find("bad.txt:1:1: error: unknown command"), std::string::npos);
}

TEST_F(CommandLine, RunWritesThePanelsCsvAndTracesTheCalls) {
  writeFile(dir / "blink.txt", "task 2\n  on B\n  wait 0.25 s\n  off B\n");
  const Outcome ran =
      run({"--run", path("blink.txt"), "--seconds", "1.5", "--csv", path("out.csv"), "--trace"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out,
            "0.000 s  OpenLink() -> true\n"
            "0.000 s  SelectProgram(3) -> true\n"
            "0.000 s  OpenTaskBlock(2) -> true\n"
            "0.000 s  SwitchOn(\"1\") -> true\n"
            "0.000 s  Delay(2, 25) -> true\n"
            "0.000 s  SwitchOff(\"1\") -> true\n"
            "0.000 s  CloseTaskBlock() -> 0\n"
            "0.000 s  RunTask(2) -> true\n");
  EXPECT_EQ(readFile(dir / "out.csv"),
            "time_ms,signal,value\n"
            "0,A on,0\n0,B on,0\n0,C on,0\n0,A forward,1\n0,B forward,1\n0,C forward,1\n"
            "0,input 1,1023\n0,input 2,1023\n0,input 3,1023\n"
            "0,B on,1\n"
            "250,B on,0\n");
}

// The example beside this test and what the program makes of it, committed with it: the Windows
// program's run under Wine (scripts/windows-test.sh) is held to the same files, with the same
// options.
TEST_F(CommandLine, TheCommittedExampleGivesTheCommittedCallsTraceAndCsv) {
  const fs::path examples = KEL_EXAMPLES_DIR;
  const std::string loop = (examples / "loop.txt").string();
  const Outcome calls = run({"--calls", loop});
  EXPECT_EQ(calls.exitCode, 0) << calls.err;
  EXPECT_EQ(calls.out, readFile(examples / "loop.calls"));
  const Outcome ran = run({"--run", loop, "--seconds", "12", "--csv", path("loop.csv"), "--trace"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, readFile(examples / "loop.trace"));
  EXPECT_EQ(readFile(dir / "loop.csv"), readFile(examples / "loop.csv"));
}

TEST_F(CommandLine, RunStartsTask0OrElseTheFirstTask) {
  const struct {
    const char* text;
    const char* started;
  } cases[] = {
      {"task 3\n  on A\ntask 0\n  on B\n", "RunTask(0)"},
      {"task 3\n  on A\ntask 1\n  on B\n", "RunTask(3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    writeFile(dir / "tasks.txt", c.text);
    const Outcome ran = run({"--run", path("tasks.txt"), "--trace", "--seconds", "1"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    const std::size_t last = ran.out.rfind("0.000 s  ");
    ASSERT_NE(last, std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.substr(last), std::string("0.000 s  ") + c.started + " -> true\n");
  }
}

TEST_F(CommandLine, RunWithoutOptionsIsQuietAndATaskThatNeverWaitsStillEnds) {
  writeFile(dir / "busy.txt", "while 1 = 1\n  on A\n  off A\n");
  const Outcome ran = run({"--run", path("busy.txt"), "--seconds", "60"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.out + ran.err, "");
}

TEST_F(CommandLine, RunOfAFaultyTextSendsNothingAndSaysWhy) {
  const Outcome ran = run({"--run", path("bad.txt"), "--trace", "--csv", path("out.csv")});
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_EQ(ran.out, "");  // no call traced: nothing reached the brick
  EXPECT_NE(ran.err.find("bad.txt:2:6: error: unknown output"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out.csv"));
}

TEST_F(CommandLine, ACsvThatCannotBeWrittenFailsTheRun) {
  const Outcome ran = run({"--run", path("loop.txt"), "--csv", path("no/such/folder.csv")});
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_EQ(ran.err, "Kelmora: The timeline could not be saved to " + path("no/such/folder.csv") +
                         ": No such file or directory.\n");
}

TEST_F(CommandLine, BadInputIsAClearErrorEach) {
  writeFile(dir / "binary.bin", std::string("on A\n\x7f"
                                            "ELF\x00\x01\x02",
                                            11));
  writeFile(dir / "latin1.txt", "on A # caf\xE9\n");
  writeFile(dir / "huge.txt", std::string(50u << 20, '#'));
  writeFile(dir / "wide.txt", "var 1 = 70000\n");
  const struct {
    std::string file;
    std::string err;
  } cases[] = {
      {path("binary.bin"),
       path("binary.bin") +
           ":2:5: error: the text holds a NUL byte: this is a binary file, not a program text\n"},
      {path("latin1.txt"),
       path("latin1.txt") +
           ":1:11: error: invalid UTF-8 (byte 0xE9): a program text is written in UTF-8\n"},
      {path("huge.txt"), "Kelmora: " + path("huge.txt") +
                             ": too large for a program text (more than 4 MB; the brick holds "
                             "far less)\n"},
      {path("wide.txt"),
       path("wide.txt") + ":1:9: error: number 70000 is out of range -32768 to 32767\n"},
      {dir.string(), "Kelmora: " + dir.string() + ": not a program file (not a regular file)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome checked = run({"--check", c.file});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.err, c.err);
  }
}

TEST_F(CommandLine, WrongUsageIsExitCode2) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--frob"}, "Kelmora: unknown option --frob (see kelmora --help)\n"},
      {{"--check"}, "Kelmora: --check needs at least one program file (see kelmora --help)\n"},
      {{"--calls"}, "Kelmora: --calls takes one program file (see kelmora --help)\n"},
      {{"--run"}, "Kelmora: --run needs a program file (see kelmora --help)\n"},
      {{"--run", "a.txt", "b.txt"}, "Kelmora: --run takes one file (see kelmora --help)\n"},
      {{"--run", "a.txt", "--seconds"},
       "Kelmora: --seconds needs a number of seconds (see kelmora --help)\n"},
      {{"--run", "a.txt", "--seconds", "0"},
       "Kelmora: --seconds takes a number of seconds above 0 and at most 3600, not \"0\" (see "
       "kelmora --help)\n"},
      {{"--run", "a.txt", "--seconds", "3601"},
       "Kelmora: --seconds takes a number of seconds above 0 and at most 3600, not \"3601\" (see "
       "kelmora --help)\n"},
      {{"--run", "a.txt", "--seconds", "ten"},
       "Kelmora: --seconds takes a number of seconds above 0 and at most 3600, not \"ten\" (see "
       "kelmora --help)\n"},
      {{"--run", "a.txt", "--csv"}, "Kelmora: --csv needs a file to write (see kelmora --help)\n"},
      {{"--run", "a.txt", "--fast"}, "Kelmora: --run does not take --fast (see kelmora --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : ""));
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
}

}  // namespace
