#pragma once

#include <optional>
#include <string_view>

#include "language/diagnostic.h"

namespace kel::language {

// Why `text` is no program text at all, where a check would say so: a binary file, bytes that
// are no UTF-8. An editor refuses to open such a file rather than show it as text and save it
// back damaged; the words and the place are the check's own, so that the editor and the command
// line say the same. None for a text, whatever else is wrong with it.
std::optional<Diagnostic> encodingFault(std::string_view text);

}  // namespace kel::language
