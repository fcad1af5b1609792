#pragma once

#include <string>
#include <string_view>

#include "platform/error/error.h"

namespace kel::file {

// A save that did not happen. what() is the reason alone, as the system words it ("No space
// left on device"), or ours where the system has none ("it is a folder"): the caller knows what
// it was saving and puts its own words before it.
class SaveError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Makes the file at `path` (UTF-8, a path a person chose) hold `content`, whole or not at all.
// The bytes go to a new file beside it, reach the disk, and only then take the place of the old
// one, so a full disk or a failing medium leaves the old file as it was and nothing new behind.
// A path that names something other than a file (a folder, a pipe, a device) is refused before
// anything opens it, so the call never waits for a reader. A link is followed: the file it names
// is replaced and the link stays. A failure throws SaveError.
void saveFile(const std::string& path, std::string_view content);

}  // namespace kel::file
