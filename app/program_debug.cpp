#include "app/program_debug.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace kel::app {

namespace {

// A time as the command line writes it, whatever the language: "1.250".
std::string secondsText(std::int32_t milliseconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
  return text;
}

// Line `line` (from 1) of `text`, without its indentation.
std::string_view lineText(std::string_view text, int line) {
  std::size_t start = 0;
  for (int at = 1; at < line && start != std::string_view::npos; ++at) {
    start = text.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  if (start == std::string_view::npos || start > text.size()) return {};
  std::string_view found = text.substr(start, text.find('\n', start) - start);
  while (!found.empty() && (found.back() == '\r' || found.back() == ' ' || found.back() == '\t')) {
    found.remove_suffix(1);
  }
  while (!found.empty() && (found.front() == ' ' || found.front() == '\t')) found.remove_prefix(1);
  return found;
}

int lineCount(std::string_view text) {
  if (text.empty()) return 0;
  const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return text.back() == '\n' ? breaks : breaks + 1;
}

// While lines are printed, the run goes in stretches this long, so that what it noted is
// written as it goes rather than kept.
constexpr std::int32_t kLinesStretch = 100;

}  // namespace

void setBreakpoints(const std::string& name, std::string_view text,
                    const std::vector<BreakOption>& breaks, debugger::Breakpoints& breakpoints) {
  const int lines = lineCount(text);
  for (const BreakOption& b : breaks) {
    if (b.line > lines) {
      throw UsageError(Message::counted("--break %1$s: %2$s has %3$s line",
                                        "--break %1$s: %2$s has %3$s lines",
                                        static_cast<unsigned long>(lines), b.given, name, lines));
    }
    const int landed = breakpoints.set(text, b.line, b.condition);
    if (landed == 0) {
      throw UsageError(Message("--break %1$s: no line of %2$s from line %3$s on runs anything",
                               b.given, name, b.line));
    }
  }
}

bool runToBreakpoint(debugger::Debugger& debugger, std::string_view text, bool lines,
                     std::int32_t length,
                     const std::function<std::optional<std::int32_t>(std::int32_t)>& doneBy,
                     std::ostream& out) {
  const auto print = [&] {
    if (!lines) return;
    for (const debugger::LineRan& ran : debugger.takeLines()) {
      out << secondsText(ran.time) << " s  task " << ran.task << "  line " << ran.line << "  "
          << lineText(text, ran.line) << '\n';
    }
  };
  std::optional<std::int32_t> due = doneBy(0);
  for (std::int32_t at = 0; !debugger.paused() && at < length;) {
    at = std::min(length, due ? *due : length);
    if (lines) at = std::min(at, debugger.shown().time + kLinesStretch);
    debugger.runUntil(at);
    print();
    if (!debugger.paused()) due = doneBy(at);
  }
  print();
  return debugger.paused() && debugger.shown().reason == debugger::Reason::breakpoint;
}

std::string pauseReport(const debugger::Shown& shown) {
  std::string report = std::to_string(shown.line) + ": paused in task " +
                       std::to_string(shown.task) + " at " + secondsText(shown.time) + " s\n";
  for (const debugger::Shown::Variable& v : shown.variables) {
    report += "var " + std::to_string(v.index) + " = " + std::to_string(v.value) + '\n';
  }
  for (std::size_t i = 0; i < shown.outputs.size(); ++i) {
    report += std::string("output ") + static_cast<char>('A' + i) +
              (shown.outputs[i].on ? " on" : " off") +
              (shown.outputs[i].forward ? " forward" : " reverse") + '\n';
  }
  return report;
}

}  // namespace kel::app
