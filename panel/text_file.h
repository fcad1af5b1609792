#pragma once

#include <string>

namespace kel::panel {

// Writes `text` to the file at `path` (a path a person chose), replacing what was there; a
// failure throws kel::Error naming the path and the reason.
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace kel::panel
