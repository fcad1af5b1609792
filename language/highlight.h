#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "language/diagnostic.h"

namespace kel::language {

// What a stretch of a line is, for an editor to colour it.
enum class SpanKind : std::uint8_t {
  command,   // the word a line starts with: on, repeat, while, task, nothing, ...
  word,      // another word of the language: times, s, is, mode, touch, the outputs A B C, ...
  number,    // 5, -2.50
  variable,  // "var 3", both words
  input,     // "input 2", both words
  comment,   // from "#" to the end of the line
};

// A stretch of one line, in bytes of its UTF-8 text: `column` counts from 1, as the
// diagnostics' columns do. Blanks, signs and words the language does not know have none.
struct Span {
  int column = 1;
  int length = 0;
  SpanKind kind = SpanKind::word;
  friend bool operator==(const Span&, const Span&) = default;
};

// Where a diagnostic of the line is, for a wavy line under it and its words as a tooltip: the
// word, number or sign it points at, the indentation for a fault of the indentation, or length
// 0 at the end of the line for something missing there.
struct FaultSpan {
  int column = 1;
  int length = 0;
  Severity severity = Severity::error;
  std::string message;
  friend bool operator==(const FaultSpan&, const FaultSpan&) = default;
};

struct LineHighlight {
  std::vector<Span> spans;  // in the order of the line
  std::vector<FaultSpan> faults;
};

// The colours of one line (its first, without the line end) and the places of `diagnostics`,
// which are that line's (diagnosticsOfLine of the whole text's check, or compileLine's of the
// line alone). It reads the line on its own and never throws: cheap enough for every line an
// editor shows, on every key.
LineHighlight highlightLine(std::string_view line, std::span<const Diagnostic> diagnostics = {});

}  // namespace kel::language
