#pragma once

#include <string>

namespace kel::editor {

// Writes a program text to the file at `path` (UTF-8, a path a person chose), whole or not at all
// (see file::saveFile); a failure throws kel::Error naming the path and the reason.
void saveProgramText(const std::string& path, const std::string& text);

}  // namespace kel::editor
