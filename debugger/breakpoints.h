#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/condition.h"
#include "debugger/source_map.h"

namespace kel::debugger {

// A breakpoint on a line of a program text, with the condition it stops on, if any.
struct Breakpoint {
  int line = 1;
  std::string condition;                 // as a person wrote it; empty: it always stops
  std::optional<BrickCondition> parsed;  // the condition as the brick takes it
  friend bool operator==(const Breakpoint&, const Breakpoint&) = default;
};

// The breakpoints a person set on the lines of a text, in the order of their lines. They belong
// to the text as it is edited, not to the file: they move with their lines as text is put in or
// taken out above them, and go with their line when it is deleted.
class Breakpoints {
 public:
  const std::vector<Breakpoint>& all() const { return kept_; }
  bool empty() const { return kept_.empty(); }
  const Breakpoint* at(int line) const;
  // Moves whenever they change.
  std::uint64_t revision() const { return revision_; }

  // Where a breakpoint asked for on `line` of `text` goes: that line when it runs something,
  // else the next line that does (a blank line, a comment, a program's or task's heading and an
  // else run nothing); 0 when no line from there on runs anything.
  static int landing(std::string_view text, int line);
  // Sets a breakpoint where one asked for on `line` goes, or clears the one there. The line it
  // concerned, or 0 (and nothing changes) when no line from there on runs anything.
  int toggle(std::string_view text, int line);
  // Sets one where one asked for on `line` goes, stopping only where `condition` holds (blank:
  // always). Throws ConditionError, setting nothing, for a condition with a fault. The line, or 0.
  int set(std::string_view text, int line, std::string_view condition);
  void clear(int line);

  // The text went from `before` to `after`.
  void textChanged(std::string_view before, std::string_view after);
  // Each on the line that runs at or after its own by the whole text's map, as Debug sends
  // them; one with no line left to go to is dropped.
  void land(const SourceMap& map);

 private:
  void put(Breakpoint breakpoint);

  std::vector<Breakpoint> kept_;
  std::uint64_t revision_ = 0;
};

}  // namespace kel::debugger
