#include "app/command_line.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "app/command_options.h"
#include "app/program.h"
#include "app/program_commands.h"
#include "platform/text/translate.h"

namespace kel::app {

namespace {

using text::format;
using text::tr;

constexpr int kUsageError = 2;

// TRANSLATORS: the command line's help (kelmora --help). Keep the options, the words in capitals
// that stand for what is given (translate them as you like), the columns and lines of at most 79
// characters.
constexpr std::string_view kHelp = marked(
    "Usage: kelmora                  start the window\n"
    "       kelmora --check FILE...  check program texts; exit 1 when one has an error\n"
    "       kelmora --calls FILE     print the brick control's calls the text becomes\n"
    "       kelmora --run FILE [--task N]... [--seconds S] [--inputs IN]\n"
    "                          [--csv OUT] [--trace] [--lines]\n"
    "                          [--break LINE[:CONDITION]]...\n"
    "                                download the text to a simulated brick of its own (on\n"
    "                                Windows too, whatever brick control is registered), start\n"
    "                                every task it describes, or those --task names, and run\n"
    "                                the brick for S seconds of virtual time (default 10, at\n"
    "                                most 3600); then say which tasks ended with outputs on;\n"
    "                                --inputs does again what a person did to the inputs, as\n"
    "                                time_ms,signal,value rows (touch N 1 or 0, light N 0 to\n"
    "                                100, raw N 0 to 1023); --csv writes the outputs and\n"
    "                                readings as time_ms,signal,value; --trace prints the calls\n"
    "                                the brick received; --break runs until that line (or the\n"
    "                                next one that runs) is about to run, where CONDITION holds\n"
    "                                (var 3 > 4), then prints FILE:LINE: paused in task N at\n"
    "                                S.SSS s, the variables and the outputs; --lines prints each\n"
    "                                line as it runs: S.SSS s  task N  line L  TEXT\n"
    "       kelmora --help, -h       this text\n"
    "       kelmora --version        the version\n"
    "A FILE or IN of - is standard input, an OUT of - standard output. Options may stand in\n"
    "any order; -- ends them.\n");

int usage(std::ostream& errors, std::string_view problem) {
  errors << usageLine(problem) << '\n';
  return kUsageError;
}

// Standard output is written through to its end and checked, once whatever went there is there.
int checkedOutput(int code, console::StandardStreams& streams) {
  std::ostream& out = streams.out();
  out.flush();
  if (out) return code;
  const std::string fault = streams.outFault();
  streams.errors() << format(tr("%1$s: cannot write to standard output: %2$s"), kProgramTitle,
                             fault.empty() ? std::string(tr("it is closed")) : fault)
                   << '\n';
  return std::max(code, 1);
}

int perform(const CommandRequest& request, console::StandardStreams& streams) {
  std::ostream& out = streams.out();
  switch (request.mode) {
    case Mode::help:
      out << tr(kHelp);
      return 0;
    case Mode::version:
      out << "kelmora " << KEL_VERSION << '\n';
      return 0;
    case Mode::check: {
      bool sound = true;
      for (const std::string& file : request.files) {
        sound = checkProgramFile(file, streams) && sound;
      }
      return sound ? 0 : 1;
    }
    case Mode::calls:
      return printCalls(request.files.front(), streams) ? 0 : 1;
    case Mode::run:
      return runProgramFile(request.files.front(), request.run, streams);
  }
  return kUsageError;
}

// How many arguments from `at` on are one toolkit option with its value; 0 for none.
std::size_t toolkitOptionAt(std::span<const std::string_view> args, std::size_t at,
                            const ToolkitOptions& toolkit) {
  const std::string_view arg = args[at];
  const auto among = [](std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  if (among(toolkit.flags, arg)) return 1;
  if (const std::size_t equals = arg.find('=');
      equals != std::string_view::npos && among(toolkit.withValue, arg.substr(0, equals))) {
    return 1;
  }
  if (among(toolkit.withValue, arg) && at + 1 < args.size()) return 2;
  return 0;
}

}  // namespace

bool wantsCommandLine(std::span<const std::string_view> args, const ToolkitOptions& toolkit) {
  for (std::size_t at = 0; at < args.size();) {
    const std::size_t taken = toolkitOptionAt(args, at, toolkit);
    if (taken == 0) return true;
    at += taken;
  }
  return false;
}

int runCommandLine(std::span<const std::string_view> args, console::StandardStreams& streams,
                   const ToolkitOptions& toolkit) {
  for (std::size_t at = 0; at < args.size() && args[at] != "--"; ++at) {
    if (toolkitOptionAt(args, at, toolkit) > 0) {
      return usage(
          streams.errors(),
          format(tr("%1$s is an option of the window, which takes nothing else"), args[at]));
    }
  }
  CommandRequest request;
  try {
    request = parseCommandLine(args);
  } catch (const UsageError& error) {
    return usage(streams.errors(), text::said(error));
  }
  return checkedOutput(perform(request, streams), streams);
}

}  // namespace kel::app
