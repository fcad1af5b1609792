#include "app/command_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "language/brick_codes.h"

namespace kel::app {

namespace {

enum class Takes { nothing, fileName, seconds, task };

struct Option {
  std::string_view name;
  std::string_view shortName;  // "-h", or empty
  Takes takes = Takes::nothing;
  std::optional<Mode> mode;  // the mode it asks for; none for the options of --run
  bool repeats = false;
  std::string_view value;  // what its value is, as a message names it
};

constexpr Option modeOption(std::string_view name, Mode mode, std::string_view shortName = {}) {
  Option option;
  option.name = name;
  option.shortName = shortName;
  option.mode = mode;
  return option;
}

constexpr Option runOption(std::string_view name, Takes takes = Takes::nothing,
                           std::string_view value = {}, bool repeats = false) {
  Option option;
  option.name = name;
  option.takes = takes;
  option.value = value;
  option.repeats = repeats;
  return option;
}

constexpr std::array kOptions{
    modeOption("--check", Mode::check),
    modeOption("--calls", Mode::calls),
    modeOption("--run", Mode::run),
    modeOption("--help", Mode::help, "-h"),
    modeOption("--version", Mode::version),
    runOption("--seconds", Takes::seconds, "a number of seconds"),
    runOption("--csv", Takes::fileName, "a file to write"),
    runOption("--inputs", Takes::fileName, "a file of inputs to read"),
    runOption("--task", Takes::task, "a task number", true),
    runOption("--trace"),
};

[[noreturn]] void refuse(const std::string& problem) {
  throw UsageError(problem);
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

const Option* optionNamed(std::string_view name) {
  for (const Option& option : kOptions) {
    if (name == option.name || (!option.shortName.empty() && name == option.shortName)) {
      return &option;
    }
  }
  return nullptr;
}

double secondsOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > kMaxRunSeconds) {
    refuse("--seconds takes a number of seconds above 0 and at most " +
           std::to_string(static_cast<int>(kMaxRunSeconds)) + ", not " + quoted(text));
  }
  return value;
}

int taskOf(std::string_view text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
      value >= language::codes::kTaskCount) {
    refuse("--task takes a task number from 0 to " +
           std::to_string(language::codes::kTaskCount - 1) + ", not " + quoted(text));
  }
  return value;
}

// A word that is an option, not a value: "-x", "--x"; a lone "-" is standard input or output.
bool looksLikeOption(std::string_view word) {
  return word.size() > 1 && word.front() == '-';
}

// What the arguments said, before it is judged as a whole.
struct Given {
  std::vector<const Option*> modes;
  std::vector<const Option*> runOptions;
  std::vector<std::string> operands;
  RunOptions run;
};

void take(const Option& option, std::string_view value, Given& given) {
  switch (option.takes) {
    case Takes::nothing:
      if (option.name == "--trace") given.run.trace = true;
      break;
    case Takes::seconds:
      given.run.seconds = secondsOf(value);
      break;
    case Takes::fileName:
      (option.name == "--csv" ? given.run.csv : given.run.inputs) = std::string(value);
      break;
    case Takes::task: {
      const int task = taskOf(value);
      if (std::find(given.run.tasks.begin(), given.run.tasks.end(), task) !=
          given.run.tasks.end()) {
        refuse("--task " + std::to_string(task) + " is given twice");
      }
      given.run.tasks.push_back(task);
      break;
    }
  }
}

Given readArguments(std::span<const std::string_view> args) {
  Given given;
  std::vector<const Option*> seen;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || !looksLikeOption(arg)) {
      given.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // "--csv=out.csv"; a single-dash option has no such form.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    const Option* option = optionNamed(name);
    if (!option) refuse("unknown option " + std::string(name));
    if (!option->repeats && std::find(seen.begin(), seen.end(), option) != seen.end()) {
      refuse(std::string(option->name) + " is given twice");
    }
    seen.push_back(option);
    (option->mode ? given.modes : given.runOptions).push_back(option);
    std::string_view value;
    if (option->takes == Takes::nothing) {
      if (equals != std::string_view::npos) refuse(std::string(name) + " takes no value");
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else {
      const bool fileName = option->takes == Takes::fileName;
      if (i + 1 == args.size() || (fileName && args[i + 1] == "--")) {
        refuse(std::string(name) + " needs " + std::string(option->value));
      }
      value = args[++i];
      // "--csv --trace" is a forgotten file name far more often than a file named "--trace";
      // such a file is still written as "--csv=--trace" or "--csv ./--trace".
      if (fileName && looksLikeOption(value)) {
        refuse(std::string(name) + " needs " + std::string(option->value) + ", not the option " +
               std::string(value) + " (for a file of that name write ./" + std::string(value) +
               ")");
      }
    }
    if (option->takes != Takes::nothing && value.empty()) {
      refuse(std::string(name) + " needs " + std::string(option->value));
    }
    take(*option, value, given);
  }
  return given;
}

}  // namespace

CommandRequest parseCommandLine(std::span<const std::string_view> args) {
  Given given = readArguments(args);
  const auto asked = [&](Mode mode) {
    return std::any_of(given.modes.begin(), given.modes.end(),
                       [mode](const Option* option) { return option->mode == mode; });
  };
  CommandRequest request;
  // As GNU's: once asked for, the help or the version is all there is to do.
  if (asked(Mode::help)) return request;
  if (asked(Mode::version)) {
    request.mode = Mode::version;
    return request;
  }
  if (given.modes.size() > 1) {
    refuse(std::string(given.modes[0]->name) + " and " + std::string(given.modes[1]->name) +
           " cannot be given together");
  }
  if (given.modes.empty()) {
    if (!given.runOptions.empty()) {
      refuse(std::string(given.runOptions.front()->name) + " goes with --run");
    }
    if (given.operands.empty()) refuse("no option given");
    refuse("no option says what to do with " + given.operands.front() +
           ": --check, --calls or --run");
  }
  request.mode = *given.modes.front()->mode;
  if (request.mode != Mode::run && !given.runOptions.empty()) {
    refuse(std::string(given.runOptions.front()->name) + " goes with --run");
  }
  request.files = std::move(given.operands);
  request.run = std::move(given.run);
  std::sort(request.run.tasks.begin(), request.run.tasks.end());
  const std::size_t files = request.files.size();
  switch (request.mode) {
    case Mode::check:
      if (files == 0) refuse("--check needs at least one program file");
      break;
    case Mode::calls:
      if (files != 1) refuse("--calls takes one program file");
      break;
    case Mode::run:
      if (files == 0) refuse("--run needs a program file");
      if (files > 1) refuse("--run takes one file");
      break;
    case Mode::help:
    case Mode::version:
      break;
  }
  std::vector<std::string_view> reads(request.files.begin(), request.files.end());
  if (request.run.inputs) reads.emplace_back(*request.run.inputs);
  if (std::count(reads.begin(), reads.end(), kStandardStream) > 1) {
    refuse("standard input (-) can be read only once");
  }
  return request;
}

}  // namespace kel::app
