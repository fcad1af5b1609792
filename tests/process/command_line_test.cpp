// The real program's command line, run as a process with no display: its exit codes, what it
// writes to standard output and standard error, and the files it writes.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/process/program_process.h"

namespace {

using kel::test::Outcome;
using kel::test::readFile;
using kel::test::writeFile;
namespace fs = std::filesystem;

class CommandLine : public kel::test::ProgramProcess {
 protected:
  CommandLine() {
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
};

TEST_F(CommandLine, HelpAndVersion) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: kelmora ", 0), 0u) << help.out;
  for (const char* option : {"--check", "--calls", "--run", "--task", "--seconds", "--inputs",
                             "--csv", "--trace", "-h"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");
  // -h is --help, and --help outdoes whatever else is given, as GNU's does.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-h"}, {"--check", "bad.txt", "--help"}, {"-h", "--version"}}) {
    const Outcome same = run(args);
    EXPECT_EQ(same.exitCode, 0) << args.front();
    EXPECT_EQ(same.out, help.out) << args.front();
  }
  // Every description starts in one column, its further lines too.
  std::istringstream lines(help.out);
  std::set<std::size_t> columns;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    // The closing sentences, and the further line of a usage that a line cannot hold.
    if (start == 0 && line.rfind("Usage: ", 0) != 0) continue;
    if (line[start] == '[') continue;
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

  // The sound file stands between the two bad ones to show that one failure does not end the
  // checking, that messages follow the order of the arguments, and that a single bad file is
  // enough for exit code 1. Columns count from 1 and include the indent: the D of "  on D" is in
  // column 6.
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
  // The text has no task line, so its commands land in task 0. Outputs A, B and C become the
  // digits 0, 1 and 2, so "off A C" gives "02", and a wait is passed in hundredths of a second:
  // 0.50 s becomes 50.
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
  // Every call is stamped 0.000 because the whole program is sent and started before the brick's
  // time moves on. The switching that the task does later is no call and shows only in the CSV.
  EXPECT_EQ(ran.out,
            "0.000 s  OpenLink() -> true\n"
            "0.000 s  SelectProgram(3) -> true\n"
            "0.000 s  OpenTaskBlock(2) -> true\n"
            "0.000 s  SwitchOn(\"1\") -> true\n"
            "0.000 s  Delay(2, 25) -> true\n"
            "0.000 s  SwitchOff(\"1\") -> true\n"
            "0.000 s  CloseTaskBlock() -> 0\n"
            "0.000 s  RunTask(2) -> true\n");
  // Nine lines give the state at the start, and after them only changes follow. B goes on at 0 and
  // off at 250 ms, the 25 hundredths of the Delay call; the rest of the 1.5 seconds adds no line.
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
  // The CSV goes to the test's own folder, so the committed file is only read.
  const Outcome ran = run({"--run", loop, "--seconds", "12", "--csv", path("loop.csv"), "--trace"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, readFile(examples / "loop.trace"));
  EXPECT_EQ(readFile(dir / "loop.csv"), readFile(examples / "loop.csv"));
}

// Every task the text describes, each with its RunTask, in the order of their numbers; --task
// picks some, in the same order whatever the order it names them in.
TEST_F(CommandLine, RunStartsEveryTaskOrThoseNamed) {
  const std::string text = "task 3\n  on A\ntask 0\n  on B\ntask 1\n  on C\n";
  const struct {
    std::vector<std::string> tasks;
    const char* started;
  } cases[] = {
      {{}, "RunTask(0) -> true\nRunTask(1) -> true\nRunTask(3) -> true\n"},
      {{"--task", "3"}, "RunTask(3) -> true\n"},
      {{"--task", "3", "--task=0"}, "RunTask(0) -> true\nRunTask(3) -> true\n"},
  };
  writeFile(dir / "tasks.txt", text);
  for (const auto& c : cases) {
    std::vector<std::string> args{"--run", path("tasks.txt"), "--trace", "--seconds", "1"};
    args.insert(args.end(), c.tasks.begin(), c.tasks.end());
    SCOPED_TRACE(args.back());
    const Outcome ran = run(args);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    std::string started;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("RunTask") != std::string::npos) started += line.substr(9) + "\n";
    }
    EXPECT_EQ(started, c.started) << ran.out;
  }
  const Outcome none = run({"--run", path("tasks.txt"), "--task", "2", "--trace"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, "") << "nothing was downloaded";
  EXPECT_EQ(none.err, "Kelmora: --task 2: " + path("tasks.txt") +
                          " describes no task 2 (its tasks: 0, 1 and 3) (see kelmora --help)\n");
}

// What the panel notes at a task's end, the run says at its end: a run that seemed to do nothing
// tells what the brick was left doing.
TEST_F(CommandLine, RunSaysWhichTasksEndedWithOutputsOn) {
  writeFile(dir / "left.txt",
            "task 0\n  on A B\n  wait 2 s\ntask 1\n  on C\n  wait 1 s\n  off C\n"
            "task 2\n  wait 0.5 s\n  on B\n");
  const Outcome ran = run({"--run", path("left.txt"), "--seconds", "5"});
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.out,
            "Task 2 ended at 0.500 s and left outputs A, B and C on.\n"
            "Task 1 ended at 1.000 s and left outputs A and B on.\n"
            "Task 0 ended at 2.000 s and left outputs A and B on.\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(CommandLine, RunWithoutOptionsIsQuietAndATaskThatNeverWaitsStillEnds) {
  // The loop has no wait, so only the limit on seconds can end it. A program that went on
  // regardless would hang the test, as run() waits for its end without a time limit.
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
  writeFile(dir / "utf16le.txt", std::string("o\0n\0 \0A\0\n\0", 10));
  writeFile(dir / "utf16be.txt", std::string("\xFE\xFF\0o\0n\0 \0A\0\n", 12));
  writeFile(dir / "mac.txt", "on A\rwait 1 s\roff A\r");
  writeFile(dir / "word.txt", "on A\n" + std::string((4u << 20) - 100, 'x') + "\n");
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
      {path("utf16le.txt"), "Kelmora: " + path("utf16le.txt") +
                                ": the text is UTF-16 (little-endian), not UTF-8: save it as "
                                "UTF-8\n"},
      {path("utf16be.txt"), "Kelmora: " + path("utf16be.txt") +
                                ": the text is UTF-16 (big-endian), not UTF-8: save it as UTF-8\n"},
      {path("mac.txt"), "Kelmora: " + path("mac.txt") +
                            ": its lines end in a CR alone (as on old Macs), so it reads as one "
                            "long line: save it with LF or CRLF line ends\n"},
      // A word of 4 MB is cut, with its length: the message stays a line.
      {path("word.txt"), path("word.txt") + ":2:1: error: unknown command \"" +
                             std::string(40, 'x') + "...\" (4194204 characters)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome checked = run({"--check", c.file});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.err, c.err);
  }
}

// Options as GNU programs read them: in any order, "--opt=value", "--" ends them; what the
// program does not know, or is given twice, or lacks a part, is exit code 2 and the window never
// opens (without a display it would say so with exit code 1).
TEST_F(CommandLine, WrongUsageIsExitCode2) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--frob"}, "unknown option --frob"},
      {{"-x"}, "unknown option -x"},
      {{"-hv"}, "unknown option -hv"},
      {{"--check", "a.txt", "--frob=1"}, "unknown option --frob"},
      {{"a.txt"}, "no option says what to do with a.txt: --check, --calls or --run"},
      {{"--"}, "no option given"},
      {{"--check"}, "--check needs at least one program file"},
      {{"--", "--check"}, "no option says what to do with --check: --check, --calls or --run"},
      {{"--check=a.txt"}, "--check takes no value"},
      {{"--check", "a.txt", "--check", "b.txt"}, "--check is given twice"},
      {{"--check", "a.txt", "--calls"}, "--check and --calls cannot be given together"},
      {{"--calls"}, "--calls takes one program file"},
      {{"--calls", "a.txt", "b.txt"}, "--calls takes one program file"},
      {{"--run"}, "--run needs a program file"},
      {{"--run", "a.txt", "b.txt"}, "--run takes one file"},
      {{"--check", "a.txt", "--trace"}, "--trace goes with --run"},
      {{"--seconds", "5"}, "--seconds goes with --run"},
      {{"--run", "a.txt", "--seconds"}, "--seconds needs a number of seconds"},
      {{"--run", "a.txt", "--seconds", "0"},
       "--seconds takes a number of seconds above 0 and at most 3600, not \"0\""},
      {{"--run", "a.txt", "--seconds=3601"},
       "--seconds takes a number of seconds above 0 and at most 3600, not \"3601\""},
      {{"--run", "a.txt", "--seconds", "ten"},
       "--seconds takes a number of seconds above 0 and at most 3600, not \"ten\""},
      {{"--run", "a.txt", "--seconds", "1", "--seconds", "2"}, "--seconds is given twice"},
      {{"--run", "a.txt", "--csv"}, "--csv needs a file to write"},
      {{"--run", "a.txt", "--csv="}, "--csv needs a file to write"},
      {{"--run", "a.txt", "--csv", "--trace"},
       "--csv needs a file to write, not the option --trace (for a file of that name write "
       "./--trace)"},
      {{"--run", "a.txt", "--inputs", "-x"},
       "--inputs needs a file of inputs to read, not the option -x (for a file of that name "
       "write ./-x)"},
      {{"--run", "a.txt", "--trace", "--trace"}, "--trace is given twice"},
      {{"--run", "a.txt", "--trace=yes"}, "--trace takes no value"},
      {{"--run", "a.txt", "--task", "10"}, "--task takes a task number from 0 to 9, not \"10\""},
      {{"--run", "a.txt", "--task", "1", "--task", "1"}, "--task 1 is given twice"},
      {{"--run", "a.txt", "--fast"}, "unknown option --fast"},
      {{"--run", "-", "--inputs", "-"}, "standard input (-) can be read only once"},
      {{"--check", "-", "a.txt", "-"}, "standard input (-) can be read only once"},
  };
  for (const auto& c : cases) {
    std::string given;
    for (const std::string& arg : c.args) given += " " + arg;
    SCOPED_TRACE(given);
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string("Kelmora: ") + c.err + " (see kelmora --help)\n");
  }
}

// Qt's own options go to the window: alone they open it (here, with no window system of that
// name, it says so with exit code 1), among the command line's they are refused as its own.
TEST_F(CommandLine, TheToolkitsOptionsGoToTheWindowAlone) {
  const Outcome window = run({"-platform", "nosuch", "-reverse"});
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_EQ(window.err,
            "Kelmora: cannot open the display: there is no window system \"nosuch\".\n");
  const Outcome mixed = run({"-platform", "nosuch", "--check", "loop.txt"});
  EXPECT_EQ(mixed.exitCode, 2);
  EXPECT_EQ(mixed.err,
            "Kelmora: -platform is an option of the window, which takes nothing else (see kelmora "
            "--help)\n");
  const Outcome stray = run({"-style=fusion", "-x"});
  EXPECT_EQ(stray.exitCode, 2);
  EXPECT_EQ(stray.err,
            "Kelmora: -style=fusion is an option of the window, which takes nothing else (see "
            "kelmora --help)\n");
}

// The same requests in other spellings and orders do the same.
TEST_F(CommandLine, OptionsStandInAnyOrderAndTakeTheirValuesEitherWay) {
  writeFile(dir / "--odd name.txt", "on A\n");
  const Outcome odd = run({"--calls", "--", "--odd name.txt"});
  EXPECT_EQ(odd.exitCode, 0) << odd.err;
  EXPECT_EQ(odd.out,
            "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSwitchOn(\"0\")\n"
            "CloseTaskBlock()\n");
  const Outcome before =
      run({"--run", path("loop.txt"), "--seconds", "2", "--csv", path("a.csv"), "--trace"});
  ASSERT_EQ(before.exitCode, 0) << before.err;
  const Outcome after =
      run({"--trace", "--csv=" + path("b.csv"), path("loop.txt"), "--seconds=2", "--run"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(readFile(dir / "b.csv"), readFile(dir / "a.csv"));
  // "--csv=--trace" is a file named so, as the message for "--csv --trace" says.
  const Outcome named = run({"--run", path("loop.txt"), "--seconds", "1", "--csv=--trace"});
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(readFile(dir / "--trace").rfind("time_ms,signal,value\n", 0), 0u);
}

}  // namespace
