#include "debugger/breakpoints.h"

#include <algorithm>

#include "language/compile.h"

namespace kel::debugger {

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Whether the line, on its own, runs something on the brick.
bool lineRuns(std::string_view line) {
  const language::Compiled compiled = language::compileLine(line);
  return std::any_of(compiled.calls.begin(), compiled.calls.end(),
                     [](const language::Call& call) { return callRuns(call.op); });
}

}  // namespace

const Breakpoint* Breakpoints::at(int line) const {
  const auto found = std::find_if(kept_.begin(), kept_.end(),
                                  [line](const Breakpoint& b) { return b.line == line; });
  return found == kept_.end() ? nullptr : &*found;
}

int Breakpoints::landing(std::string_view text, int line) {
  const std::vector<std::string_view> lines = linesOf(text);
  for (int at = std::max(line, 1); at <= static_cast<int>(lines.size()); ++at) {
    if (lineRuns(lines[static_cast<std::size_t>(at) - 1])) return at;
  }
  return 0;
}

int Breakpoints::toggle(std::string_view text, int line) {
  const int landed = landing(text, line);
  if (landed == 0) return 0;
  if (at(landed)) {
    clear(landed);
  } else {
    put({landed, {}, std::nullopt});
  }
  return landed;
}

int Breakpoints::set(std::string_view text, int line, std::string_view condition) {
  const std::string_view trimmed = [&] {
    std::string_view t = condition;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
  }();
  std::optional<BrickCondition> parsed;
  if (!trimmed.empty()) parsed = parseCondition(trimmed);
  const int landed = landing(text, line);
  if (landed == 0) return 0;
  clear(landed);
  put({landed, std::string(trimmed), parsed});
  return landed;
}

void Breakpoints::clear(int line) {
  if (std::erase_if(kept_, [line](const Breakpoint& b) { return b.line == line; }) > 0) {
    ++revision_;
  }
}

void Breakpoints::put(Breakpoint breakpoint) {
  const auto place = std::lower_bound(kept_.begin(), kept_.end(), breakpoint.line,
                                      [](const Breakpoint& b, int line) { return b.line < line; });
  kept_.insert(place, std::move(breakpoint));
  ++revision_;
}

void Breakpoints::textChanged(std::string_view before, std::string_view after) {
  if (kept_.empty() || before == after) return;
  const std::vector<std::string_view> old = linesOf(before);
  const std::vector<std::string_view> now = linesOf(after);
  // The lines the same at the start and at the end; what lies between them changed.
  std::size_t same = 0;
  while (same < old.size() && same < now.size() && old[same] == now[same]) ++same;
  std::size_t tail = 0;
  while (tail < old.size() - same && tail < now.size() - same &&
         old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  const auto changedOld = static_cast<int>(old.size() - same - tail);
  const auto changedNow = static_cast<int>(now.size() - same - tail);
  const int shift = changedNow - changedOld;
  const int first = static_cast<int>(same) + 1;  // the first changed line
  std::vector<Breakpoint> moved;
  for (Breakpoint b : kept_) {
    if (b.line >= first + changedOld) {
      b.line += shift;  // after the change: with its line
    } else if (b.line >= first && b.line - first >= changedNow) {
      continue;  // its line was deleted
    }
    moved.push_back(std::move(b));
  }
  kept_ = std::move(moved);
  ++revision_;
}

void Breakpoints::land(const SourceMap& map) {
  std::vector<Breakpoint> landed;
  for (Breakpoint b : kept_) {
    b.line = map.lineThatRuns(b.line);
    if (b.line == 0) continue;
    if (!landed.empty() && landed.back().line == b.line) continue;  // two went to one line
    landed.push_back(std::move(b));
  }
  if (landed != kept_) {
    kept_ = std::move(landed);
    ++revision_;
  }
}

}  // namespace kel::debugger
