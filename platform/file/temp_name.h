#pragma once

#include <string>

namespace kel::file {

// A name for the file a save writes first, beside its target: hidden where a leading dot hides
// a file, and plainly ours should a crash leave it behind. Its length does not depend on the
// target's, so a long name still has room. Each call gives another.
std::string tempFileName();

}  // namespace kel::file
