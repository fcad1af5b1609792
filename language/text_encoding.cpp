#include "language/text_encoding.h"

#include <algorithm>

#include "language/compile.h"
#include "language/utf8.h"

namespace kel::language {

std::optional<Diagnostic> encodingFault(std::string_view text) {
  const std::size_t nul = text.find('\0');
  const std::size_t bad = invalidUtf8At(text);
  if (nul == std::string_view::npos && bad == std::string_view::npos) return std::nullopt;
  // The check reads a binary text no further than its first fault, and reports bytes that are
  // no UTF-8 first on their line: that diagnostic is the one.
  const Compiled compiled = compile(text);
  if (compiled.diagnostics.empty()) return std::nullopt;
  if (nul != std::string_view::npos) return compiled.diagnostics.front();
  const std::string_view before = text.substr(0, bad);
  const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  for (const Diagnostic& diagnostic : compiled.diagnostics)
    if (diagnostic.at.line == line) return diagnostic;
  return compiled.diagnostics.front();
}

}  // namespace kel::language
