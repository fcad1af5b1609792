#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "language/source_position.h"

namespace kel::language {

// How much a diagnostic stands in the way: an error keeps the text from being sent; a warning
// says that the brick will do something other than the text seems to ask, and sends as usual.
enum class Severity : std::uint8_t { error, warning };

// One thing wrong with a program text, where it is and what it is, in words a person can act
// on ("unknown command \"repaet\" (did you mean \"repeat\"?)"), in the language the program
// spoke when it checked the text. The severity is kept apart from the words.
struct Diagnostic {
  SourcePosition at;
  std::string message;
  Severity severity = Severity::error;
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// Whether any of `diagnostics` is an error: a text with one sends nothing.
bool hasError(std::span<const Diagnostic> diagnostics);

// "error" or "warning", as compilers write it, in the user's language.
std::string_view severityWord(Severity severity);

// As compilers write it, so that editors and build tools can jump to it:
// "FILE:LINE:COL: error: MESSAGE", or "...: warning: MESSAGE"; the place is the same in every
// language, the word after it the user's ("Fehler").
std::string diagnosticText(std::string_view file, const Diagnostic& diagnostic);

}  // namespace kel::language
