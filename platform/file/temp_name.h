#pragma once

#include <string>
#include <string_view>

namespace kel::file {

// A name for the file a save writes first, beside its target: hidden where a leading dot hides
// a file, and plainly ours should a crash leave it behind. Its length does not depend on the
// target's, so a long name still has room. Each call gives another.
std::string tempFileName();

// Whether `name` (a name alone, without its folder) is one tempFileName gives: what a save that
// was killed half way may have left, and the next save in that folder removes.
bool isTempFileName(std::string_view name);

}  // namespace kel::file
