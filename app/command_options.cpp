#include "app/command_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "debugger/condition.h"
#include "language/brick_codes.h"
#include "platform/text/translate.h"

namespace kel::app {

namespace {

enum class Takes { nothing, fileName, seconds, task, breakpoint };

struct Option {
  std::string_view name;
  std::string_view shortName;  // "-h", or empty
  Takes takes = Takes::nothing;
  std::optional<Mode> mode;  // the mode it asks for; none for the options of --run
  bool repeats = false;
  std::string_view value;  // what its value is, as a message names it (marked for the catalog)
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
    runOption("--seconds", Takes::seconds, marked("a number of seconds")),
    runOption("--csv", Takes::fileName, marked("a file to write")),
    runOption("--inputs", Takes::fileName, marked("a file of inputs to read")),
    runOption("--task", Takes::task, marked("a task number"), true),
    runOption("--trace"),
    runOption("--break", Takes::breakpoint, marked("a line, or LINE:CONDITION"), true),
    runOption("--lines"),
};

[[noreturn]] void refuse(Message problem) {
  throw UsageError(std::move(problem));
}

// What an option's value is, as the user reads it.
std::string valueOf(const Option& option) {
  return std::string(text::tr(option.value));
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
    refuse(Message("--seconds takes a number of seconds above 0 and at most %1$s, not %2$s",
                   static_cast<int>(kMaxRunSeconds), quoted(text)));
  }
  return value;
}

int taskOf(std::string_view text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
      value >= language::codes::kTaskCount) {
    refuse(Message("--task takes a task number from 0 to %1$s, not %2$s",
                   language::codes::kTaskCount - 1, quoted(text)));
  }
  return value;
}

// "12" or "12:var 3 > 4". The condition is read as the language reads one, so that its fault is
// the option's, named as Check names it.
BreakOption breakOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view number = text.substr(0, colon);
  BreakOption option{std::string(text), 0, {}};
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), option.line);
  if (error != std::errc{} || end != number.data() + number.size() || option.line < 1) {
    refuse(Message("--break takes a line number from 1 on, or LINE:CONDITION, not %1$s",
                   quoted(text)));
  }
  if (colon == std::string_view::npos) return option;
  option.condition = std::string(text.substr(colon + 1));
  try {
    debugger::parseCondition(option.condition);
  } catch (const debugger::ConditionError& fault) {
    refuse(Message("--break %1$s: the condition at column %2$s: %3$s", text, fault.column(),
                   text::said(fault)));
  }
  return option;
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
      if (option.name == "--lines") given.run.lines = true;
      break;
    case Takes::breakpoint:
      given.run.breaks.push_back(breakOf(value));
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
        refuse(Message("--task %1$s is given twice", task));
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
    if (!option) refuse(Message("unknown option %1$s", name));
    if (!option->repeats && std::find(seen.begin(), seen.end(), option) != seen.end()) {
      refuse(Message("%1$s is given twice", option->name));
    }
    seen.push_back(option);
    (option->mode ? given.modes : given.runOptions).push_back(option);
    std::string_view value;
    if (option->takes == Takes::nothing) {
      if (equals != std::string_view::npos) refuse(Message("%1$s takes no value", name));
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else {
      const bool fileName = option->takes == Takes::fileName;
      if (i + 1 == args.size() || (fileName && args[i + 1] == "--")) {
        refuse(Message("%1$s needs %2$s", name, valueOf(*option)));
      }
      value = args[++i];
      // "--csv --trace" is a forgotten file name far more often than a file named "--trace";
      // such a file is still written as "--csv=--trace" or "--csv ./--trace".
      if (fileName && looksLikeOption(value)) {
        refuse(
            Message("%1$s needs %2$s, not the option %3$s (for a file of that name write ./%3$s)",
                    name, valueOf(*option), value));
      }
    }
    if (option->takes != Takes::nothing && value.empty()) {
      refuse(Message("%1$s needs %2$s", name, valueOf(*option)));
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
    refuse(Message("%1$s and %2$s cannot be given together", given.modes[0]->name,
                   given.modes[1]->name));
  }
  if (given.modes.empty()) {
    if (!given.runOptions.empty()) {
      refuse(Message("%1$s goes with --run", given.runOptions.front()->name));
    }
    if (given.operands.empty()) refuse(Message("no option given"));
    refuse(Message("no option says what to do with %1$s: --check, --calls or --run",
                   given.operands.front()));
  }
  request.mode = *given.modes.front()->mode;
  if (request.mode != Mode::run && !given.runOptions.empty()) {
    refuse(Message("%1$s goes with --run", given.runOptions.front()->name));
  }
  request.files = std::move(given.operands);
  request.run = std::move(given.run);
  std::sort(request.run.tasks.begin(), request.run.tasks.end());
  const std::size_t files = request.files.size();
  switch (request.mode) {
    case Mode::check:
      if (files == 0) refuse(Message("--check needs at least one program file"));
      break;
    case Mode::calls:
      if (files != 1) refuse(Message("--calls takes one program file"));
      break;
    case Mode::run:
      if (files == 0) refuse(Message("--run needs a program file"));
      if (files > 1) refuse(Message("--run takes one file"));
      break;
    case Mode::help:
    case Mode::version:
      break;
  }
  std::vector<std::string_view> reads(request.files.begin(), request.files.end());
  if (request.run.inputs) reads.emplace_back(*request.run.inputs);
  if (std::count(reads.begin(), reads.end(), kStandardStream) > 1) {
    refuse(Message("standard input (-) can be read only once"));
  }
  return request;
}

}  // namespace kel::app
