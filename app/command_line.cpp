/*
 * Turns the arguments into one action and an exit code. The first argument picks the action and
 * the rest go to it; the work on program files is left to the functions of program_commands.h,
 * whose true or false becomes 0 or 1, while a run's own code is passed on. Wrong usage ends in one
 * message on the error stream, before any program file is opened.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/program_commands.h"

namespace kel::app {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    "Usage: kelmora                  start the window\n"
    "       kelmora --check FILE...  check program texts; exit 1 when one has an error\n"
    "       kelmora --calls FILE     print the brick control's calls the text becomes\n"
    "       kelmora --run FILE [--seconds S] [--csv OUT] [--trace]\n"
    "                                download the text to a simulated brick of its own (on\n"
    "                                Windows too, whatever brick control is registered) and run\n"
    "                                task 0 (or its first task) for S seconds of virtual time\n"
    "                                (default 10, at most 3600); --csv writes the outputs and\n"
    "                                readings as time_ms,signal,value; --trace prints the calls\n"
    "                                the brick received\n"
    "       kelmora --help           this text\n"
    "       kelmora --version        the version\n";

// Hands back the exit code after writing the line, so a caller can report and leave in a single
// return statement.
int usage(std::ostream& errors, const std::string& problem) {
  errors << kProgramTitle << ": " << problem << " (see kelmora --help)\n";
  return kUsageError;
}

// The whole text must be one number: "2.5" gives 2.5 and "1e3" gives 1000, but "10s" stops short
// of the end and is refused. from_chars also accepts "inf" and "nan"; a NaN passes both range
// comparisons, so only the isfinite test keeps it out.
std::optional<double> secondsOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > kMaxRunSeconds) {
    return std::nullopt;
  }
  return value;
}

// Reads every argument before anything runs, so a mistake at the end still starts nothing. Options
// may stand before or after the file, and a repeated one overrides the earlier.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& errors) {
  RunOptions options;
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--seconds") {
      if (!hasValue) return usage(errors, "--seconds needs a number of seconds");
      const auto seconds = secondsOf(args[++i]);
      if (!seconds) {
        // args[i] is the refused value here, as i has already moved past the option. The cast
        // prints the limit as 3600, not 3600.000000.
        return usage(errors, "--seconds takes a number of seconds above 0 and at most " +
                                 std::to_string(static_cast<int>(kMaxRunSeconds)) + ", not \"" +
                                 std::string(args[i]) + "\"");
      }
      options.seconds = *seconds;
    } else if (arg == "--csv") {
      if (!hasValue) return usage(errors, "--csv needs a file to write");
      // The next argument is taken as it stands, even when it looks like an option: "--csv
      // --trace" names a file "--trace".
      options.csv = std::string(args[++i]);
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg.starts_with("--")) {
      return usage(errors, "--run does not take " + std::string(arg));
    } else if (file) {
      return usage(errors, "--run takes one file");
    } else {
      file = std::string(arg);
    }
  }
  if (!file) return usage(errors, "--run needs a program file");
  return runProgramFile(*file, options, out, errors);
}

}  // namespace

bool wantsCommandLine(std::span<const std::string_view> args) {
  // Only the first argument counts; an option after a plain word still leads to the window.
  return !args.empty() && args.front().starts_with("--");
}

int runCommandLine(std::span<const std::string_view> args, std::ostream& out,
                   std::ostream& errors) {
  if (args.empty()) return usage(errors, "no option given");
  const std::string_view option = args.front();
  const auto rest = args.subspan(1);
  if (option == "--help") {
    out << kHelp;
    return 0;
  }
  if (option == "--version") {
    out << "kelmora " << KEL_VERSION << '\n';
    return 0;
  }
  if (option == "--check") {
    if (rest.empty()) return usage(errors, "--check needs at least one program file");
    bool sound = true;
    // The call stands left of &&, so a faulty file does not keep the later ones from being
    // checked.
    for (const std::string_view file : rest)
      sound = checkProgramFile(std::string(file), errors) && sound;
    return sound ? 0 : 1;
  }
  if (option == "--calls") {
    if (rest.size() != 1) return usage(errors, "--calls takes one program file");
    return printCalls(std::string(rest.front()), out, errors) ? 0 : 1;
  }
  if (option == "--run") return run(rest, out, errors);
  return usage(errors, "unknown option " + std::string(option));
}

}  // namespace kel::app
