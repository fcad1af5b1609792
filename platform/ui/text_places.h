#pragma once

#include <cstddef>
#include <string_view>

namespace kel::ui {

// A place in a text: line and column from 1, the column counted in characters (code points).
struct TextPosition {
  int line = 1;
  int column = 1;
  friend constexpr bool operator==(const TextPosition&, const TextPosition&) = default;
  friend constexpr auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// What a person has marked in a text: from the anchor, where the marking began, to the caret,
// where it ends and typing goes on. Without a marking both are the same place.
struct TextSelection {
  TextPosition anchor;
  TextPosition caret;

  constexpr TextPosition from() const { return anchor < caret ? anchor : caret; }
  constexpr TextPosition to() const { return anchor < caret ? caret : anchor; }
  constexpr bool empty() const { return anchor == caret; }
  friend constexpr bool operator==(const TextSelection&, const TextSelection&) = default;
};

// The places of a UTF-8 text with "\n" between its lines (a "\r" before one belongs to no line).

// Line `line` (from 1) of `text`, without its line end; empty past the last line.
std::string_view lineOf(std::string_view text, int line);
// Where line `line` starts, in bytes; the text's length past the last line.
std::size_t lineStart(std::string_view text, int line);
// The byte where `at` lies: a column past its line's end is the line's end, a line past the
// text's end is the text's end.
std::size_t offsetOf(std::string_view text, TextPosition at);
// The place of the byte `offset` (at most the text's length).
TextPosition positionOf(std::string_view text, std::size_t offset);
// How many lines `text` has: one more than its line feeds.
int lineCount(std::string_view text);

// A column counted in characters as the byte column, and back; both from 1. A column past the
// line's end stays past it by as much.
int byteColumn(std::string_view line, int characterColumn);
int characterColumn(std::string_view line, int byteColumn);
// How many characters `text` holds.
int characterCount(std::string_view text);

}  // namespace kel::ui
