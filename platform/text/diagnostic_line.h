#pragma once

#include <string>
#include <string_view>

namespace kel::text {

// How grave a diagnostic is, as the GNU compilers grade them.
enum class Severity { error, warning, note };

// The word after a diagnostic's place, in the user's language ("error", "Fehler").
std::string_view severityWord(Severity severity);

// One diagnostic as the GNU compilers write it, in every language with its place unchanged, so
// that editors and scripts still find it: "loop.txt:4:3: Fehler: MESSAGE". `message` is said
// already.
std::string diagnosticLine(std::string_view file, int line, int column, Severity severity,
                           std::string_view message);
// The same for a place that is a whole line: "inputs.csv:3: Fehler: MESSAGE".
std::string diagnosticLine(std::string_view file, int line, Severity severity,
                           std::string_view message);

}  // namespace kel::text
