#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kel::sim {

// A task as a person reads it: one line per command in the brick's own terms, indented by the
// blocks it sits in. The recorder writes it while it records, because the flattened code alone
// cannot tell an IF from a WHILE reliably.
struct Listing {
  struct Line {
    int depth = 0;  // how many blocks enclose the line
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
  };
  std::vector<Line> lines;
  // For each instruction of the task's code, the line it belongs to: a block's closing jump
  // belongs to the line that opened the block.
  std::vector<std::uint16_t> lineOf;
  friend bool operator==(const Listing&, const Listing&) = default;

  // The line of instruction `at`, or nothing for a position past the code.
  std::optional<std::size_t> lineAt(std::size_t at) const {
    if (at >= lineOf.size()) return std::nullopt;
    return lineOf[at];
  }
};

// The lines joined with newlines, two spaces per depth.
std::string listingText(const Listing& listing);

}  // namespace kel::sim
