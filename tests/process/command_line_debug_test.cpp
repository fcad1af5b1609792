// The real program's --break and --lines, run as a process: where a run pauses and what it then
// says, each line as it runs, and the options the debugger refuses.
#include <string>
#include <vector>

#include "tests/process/program_process.h"

namespace {

using kel::test::Outcome;
using kel::test::Output;
using kel::test::readFile;
using kel::test::writeFile;

class DebugCommandLine : public kel::test::ProgramProcess {
 protected:
  DebugCommandLine() {
    writeFile(dir / "count.txt",
              "Program 3\n"         // 1
              "Task 0\n"            // 2
              "  var 3 = 0\n"       // 3
              "  repeat 3 times\n"  // 4
              "    on A\n"          // 5
              "    wait 0.50 s\n"   // 6
              "    var 3 += 1\n"    // 7
              "  # the end\n"       // 8
              "  off A\n"           // 9
              "Task 1\n"            // 10
              "  reverse B\n"       // 11
              "  wait 1 s\n"        // 12
              "  on B\n");          // 13
  }
};

TEST_F(DebugCommandLine, ABreakpointPrintsWhereAndTheVariablesAndOutputs) {
  const Outcome paused = run({"--run", "count.txt", "--break", "7:var 3 = 1"});
  EXPECT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_EQ(paused.out,
            "count.txt:7: paused in task 0 at 1.000 s\n"
            "var 3 = 1\n"
            "output A on forward\n"
            "output B off reverse\n"
            "output C off forward\n");
  EXPECT_EQ(paused.err, "");
}

TEST_F(DebugCommandLine, TheFirstOfSeveralBreakpointsReachedInAnyTaskStops) {
  const Outcome paused = run({"--run", "count.txt", "--break", "8", "--break=13"}, Output::pipe());
  EXPECT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_EQ(paused.out.substr(0, paused.out.find('\n')),
            "count.txt:13: paused in task 1 at 1.000 s");
  const Outcome later = run({"--run", "count.txt", "--break", "8"});
  EXPECT_EQ(later.out.substr(0, later.out.find('\n')), "count.txt:9: paused in task 0 at 1.500 s")
      << "a comment gives its breakpoint to the next line that runs";
}

TEST_F(DebugCommandLine, LinesAsTheyRunAppendedToALog) {
  writeFile(dir / "log.txt", "before\n");
  const Outcome lines =
      run({"--run", "count.txt", "--task", "1", "--lines"}, Output::appendedTo(path("log.txt")));
  EXPECT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_EQ(readFile(dir / "log.txt"),
            "before\n"
            "0.000 s  task 1  line 11  reverse B\n"
            "0.000 s  task 1  line 12  wait 1 s\n"
            "1.000 s  task 1  line 13  on B\n"
            "Task 1 ended at 1.000 s and left output B on.\n");
}

TEST_F(DebugCommandLine, NoBreakpointReachedEndsAsARunWithoutOne) {
  const Outcome plain = run({"--run", "count.txt", "--csv", "-", "--seconds", "4"});
  const Outcome debugged =
      run({"--run", "count.txt", "--csv", "-", "--seconds", "4", "--break", "7:var 3 = 9"});
  EXPECT_EQ(debugged.exitCode, 0) << debugged.err;
  EXPECT_EQ(debugged.out, plain.out);
  EXPECT_EQ(debugged.err, plain.err);
  EXPECT_NE(plain.out.find("0,A on,0"), std::string::npos) << plain.out;
}

struct Refused {
  std::vector<std::string> args;
  const char* says;
};

TEST_F(DebugCommandLine, WrongBreakpointsAreWrongOptions) {
  const Refused cases[] = {
      {{"--break", "14"}, "Kelmora: --break 14: count.txt has 13 lines (see kelmora --help)\n"},
      {{"--break", "0"},
       "Kelmora: --break takes a line number from 1 on, or LINE:CONDITION, not \"0\" (see "
       "kelmora --help)\n"},
      {{"--break", "7:var 3 => 1"},
       "Kelmora: --break 7:var 3 => 1: the condition at column 7: unknown relation \"=>\": the "
       "brick compares with >, <, = and !=; for whole numbers \"var 3 => 1\" is \"var 3 > 0\" (see "
       "kelmora --help)\n"},
      {{"--break", "5:input 4 = 1"},
       "Kelmora: --break 5:input 4 = 1: the condition at column 7: input 4 does not exist: inputs "
       "are numbered 1 to 3 (see kelmora --help)\n"},
  };
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.args[1]);
    std::vector<std::string> args{"--run", "count.txt"};
    args.insert(args.end(), refused.args.begin(), refused.args.end());
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, refused.says);
  }
  writeFile(dir / "tail.txt", "on A\n# nothing after\n");
  const Outcome none = run({"--run", "tail.txt", "--break", "2"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err,
            "Kelmora: --break 2: no line of tail.txt from line 2 on runs anything (see kelmora "
            "--help)\n");
}

}  // namespace

namespace {

// The files beside the example are what the Linux program writes for it; the Windows program's
// run under Wine (scripts/windows-test.sh) is held to the same files, with the same options.
TEST_F(DebugCommandLine, TheCommittedExampleGivesTheCommittedLinesAndPause) {
  const kel::test::fs::path examples = KEL_EXAMPLES_DIR;
  writeFile(dir / "loop.txt", readFile(examples / "loop.txt"));
  const Outcome lines = run({"--run", "loop.txt", "--lines", "--seconds", "6"});
  EXPECT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_EQ(lines.out, readFile(examples / "loop.lines"));
  const Outcome paused = run({"--run", "loop.txt", "--break", "6"});
  EXPECT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_EQ(paused.out, readFile(examples / "loop.pause"));
}

}  // namespace
