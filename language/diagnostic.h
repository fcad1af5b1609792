#pragma once

#include <string>
#include <string_view>

#include "language/source_position.h"

namespace kel::language {

// One thing wrong with a program text, where it is and what it is, in words a person can act
// on ("unknown command \"repaet\" (did you mean \"repeat\"?)").
struct Diagnostic {
  SourcePosition at;
  std::string message;
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// As compilers write it, so that editors and build tools can jump to it:
// "FILE:LINE:COL: error: MESSAGE".
std::string diagnosticText(std::string_view file, const Diagnostic& diagnostic);

}  // namespace kel::language
