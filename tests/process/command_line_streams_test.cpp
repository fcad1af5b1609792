// The command line as a Unix tool: standard input for "-", standard output for "--csv -", the
// files, pipes and devices standard output already writes to, and writes that fail, each
// through the real program with its streams set up as a shell sets them up.
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/process/program_process.h"

namespace {

using kel::test::Outcome;
using kel::test::Output;
using kel::test::readFile;
using kel::test::writeFile;
namespace fs = std::filesystem;

constexpr const char* kBlink = "on B\nwait 0.25 s\noff B\nwait 0.25 s\non B\n";
constexpr const char* kBlinkCsv =
    "time_ms,signal,value\n"
    "0,A on,0\n0,B on,0\n0,C on,0\n0,A forward,1\n0,B forward,1\n0,C forward,1\n"
    "0,input 1,1023\n0,input 2,1023\n0,input 3,1023\n"
    "0,B on,1\n250,B on,0\n500,B on,1\n";
constexpr const char* kBlinkNote = "Task 0 ended at 0.500 s and left output B on.\n";

class UnixTool : public kel::test::ProgramProcess {
 protected:
  UnixTool() {
    writeFile(dir / "blink.txt", kBlink);
    writeFile(dir / "bad.txt", "repaet 5 times\n");
  }
};

// "-" is standard input wherever a program file goes, and is called <stdin> then.
TEST_F(UnixTool, ADashReadsTheTextFromStandardInput) {
  const struct {
    std::vector<std::string> args;
    std::string text;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--check", "-"}, kBlink, 0, "", ""},
      {{"--run", "-", "--seconds", "1", "--csv", "-"}, kBlink, 0, kBlinkCsv, kBlinkNote},
      {{"--check", "-"},
       "repaet 5 times\n",
       1,
       "",
       "<stdin>:1:1: error: unknown command \"repaet\" (did you mean \"repeat\"?)\n"},
      {{"--calls", "-"},
       "on A\n",
       0,
       "OpenLink()\nSelectProgram(3)\nOpenTaskBlock(0)\nSwitchOn(\"0\")\nCloseTaskBlock()\n",
       ""},
      {{"--run", "-", "--seconds", "1"}, kBlink, 0, kBlinkNote, ""},
      {{"--check", "-"},
       "on A\xFF\n",
       1,
       "",
       "<stdin>:1:5: error: invalid UTF-8 (byte 0xFF): a program text is written in UTF-8\n"},
      {{"--check", "-"},
       std::string("o\0n\0 \0A\0\n\0", 10),
       1,
       "",
       "Kelmora: <stdin>: the text is UTF-16 (little-endian), not UTF-8: save it as UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " of " + c.text.substr(0, 6));
    writeFile(dir / "input.txt", c.text);
    const Outcome outcome = run(c.args, {}, path("input.txt"));
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
  // Standard input that cannot be read says why, in the system's words.
  const Outcome folder = run({"--check", "-"}, {}, dir.string());
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_EQ(folder.err, "Kelmora: <stdin>: cannot read it: Is a directory\n");
}

// The CSV on standard output, through a pipe as `| head` reads it; the trace and the notes step
// aside to standard error, so that what comes down the pipe is the CSV alone.
TEST_F(UnixTool, TheCsvGoesToStandardOutputThroughAPipe) {
  for (const char* name : {"-", "/dev/stdout", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    const Outcome ran =
        run({"--run", "blink.txt", "--seconds", "1", "--csv", name, "--trace"}, Output::pipe());
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(ran.out, kBlinkCsv);
    EXPECT_EQ(ran.err.find("0.000 s  OpenLink() -> true\n"), 0u) << ran.err;
    EXPECT_NE(ran.err.find("RunTask(0) -> true\n" + std::string(kBlinkNote)), std::string::npos)
        << ran.err;
  }
}

// `>> log.txt`: the log keeps what it held, and the CSV follows it, whatever name the file goes
// by; the same for standard error's file.
TEST_F(UnixTool, TheFileStandardOutputAppendsToIsAppendedTo) {
  fs::create_directory(dir / "logs");
  fs::create_symlink("logs/run.log", dir / "link.log");
  for (const char* name :
       {"-", "/dev/stdout", "logs/run.log", "link.log", "logs/../logs/run.log"}) {
    SCOPED_TRACE(name);
    writeFile(dir / "logs/run.log", "earlier run\n");
    const Outcome ran = run({"--run", "blink.txt", "--seconds", "1", "--csv", name},
                            Output::appendedTo(path("logs/run.log")));
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(readFile(dir / "logs/run.log"), std::string("earlier run\n") + kBlinkCsv);
    EXPECT_EQ(ran.err, kBlinkNote);
    EXPECT_TRUE(fs::is_symlink(dir / "link.log"));
  }
  const Outcome errors =
      run({"--run", "blink.txt", "--seconds", "1", "--csv", "stderr"}, Output::pipe());
  EXPECT_EQ(errors.exitCode, 0);
  EXPECT_EQ(errors.out, kBlinkNote);
  EXPECT_EQ(errors.err, kBlinkCsv);
}

// A FIFO or a device is written to as it is, never replaced by a file.
TEST_F(UnixTool, APipeOrADeviceIsWrittenAsAStream) {
  const std::string fifo = path("timeline.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = readFile(fifo); });
  const Outcome ran = run({"--run", "blink.txt", "--seconds", "1", "--csv", fifo});
  reader.join();
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(read, kBlinkCsv);
  struct stat there {};
  ASSERT_EQ(::lstat(fifo.c_str(), &there), 0);
  EXPECT_TRUE(S_ISFIFO(there.st_mode));
  const Outcome null = run({"--run", "blink.txt", "--seconds", "1", "--csv", "/dev/null"});
  EXPECT_EQ(null.exitCode, 0) << null.err;
  EXPECT_EQ(null.out, kBlinkNote);
  ASSERT_EQ(::lstat("/dev/null", &there), 0);
  EXPECT_TRUE(S_ISCHR(there.st_mode));
}

// A CSV that would take the place of what the run reads is refused before anything is written:
// no trace, no note, and the file as it was.
TEST_F(UnixTool, ACsvOverTheProgramTextOrTheInputsIsRefused) {
  writeFile(dir / "inputs.csv", "time_ms,signal,value\n100,touch 1,1\n");
  fs::create_symlink("blink.txt", dir / "again.txt");
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> in;
    const char* err;
  } cases[] = {
      {{"--run", "blink.txt", "--csv", "blink.txt"},
       std::nullopt,
       "--csv blink.txt is the program text itself"},
      {{"--run", "blink.txt", "--csv", "again.txt"},
       std::nullopt,
       "--csv again.txt is the program text itself"},
      {{"--run", "-", "--csv", "blink.txt"},
       "blink.txt",
       "--csv blink.txt is the program text itself"},
      {{"--run", "blink.txt", "--inputs", "inputs.csv", "--csv", "inputs.csv"},
       std::nullopt,
       "--csv inputs.csv is the inputs file itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::vector<std::string> args = c.args;
    args.push_back("--trace");
    const Outcome ran = run(args, {}, c.in ? std::optional(path(*c.in)) : std::nullopt);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, std::string("Kelmora: ") + c.err +
                           ", which writing would replace: give another file (see kelmora "
                           "--help)\n");
    EXPECT_EQ(readFile(dir / "blink.txt"), kBlink);
    EXPECT_EQ(readFile(dir / "inputs.csv"), "time_ms,signal,value\n100,touch 1,1\n");
  }
}

// Every write to standard output is checked: a full disk or a closed stream is one line on
// standard error and exit code 1, never a silent 0.
TEST_F(UnixTool, AFailedWriteToStandardOutputIsSaid) {
  const std::vector<std::vector<std::string>> commands{
      {"--calls", "blink.txt"},
      {"--run", "blink.txt", "--seconds", "1", "--trace"},
      {"--run", "blink.txt", "--seconds", "1", "--csv", "-"},
      {"--help"},
      {"--version"},
  };
  const struct {
    const char* name;
    Output output;
    const char* why;
  } places[] = {
      {"a full disk", Output::to("/dev/full"), "No space left on device"},
      {"a closed stream", Output::closed(), "Bad file descriptor"},
  };
  for (const auto& place : places) {
    for (const auto& args : commands) {
      SCOPED_TRACE(std::string(place.name) + ", " + args.front() + " " + args.back());
      const Outcome outcome = run(args, place.output);
      EXPECT_EQ(outcome.exitCode, 1);
      // After the notes, which step aside to standard error when the CSV is on standard output.
      const std::string said =
          std::string("Kelmora: cannot write to standard output: ") + place.why + "\n";
      EXPECT_TRUE(outcome.err == said || outcome.err == kBlinkNote + said) << outcome.err;
    }
  }
  // A run that writes nothing there does not fail for it.
  const Outcome quiet = run({"--check", "blink.txt"}, Output::closed());
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
}

}  // namespace
