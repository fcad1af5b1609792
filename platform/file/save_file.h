#pragma once

#include <string>
#include <string_view>

#include "platform/error/error.h"
#include "platform/file/streams.h"

namespace kel::file {

// A save that did not happen. what() is the reason alone, as the system words it ("No space
// left on device"), or ours where the system has none ("it is a folder"), and text::said()
// says it in the user's language: the caller knows what it was saving and puts its own words
// before it.
class SaveError : public kel::Error {
 public:
  using kel::Error::Error;
};

// Makes the file at `path` (UTF-8, a path a person chose) hold `content`, whole or not at all.
// The bytes go to a new file beside it, reach the disk, and only then take the place of the old
// one, so a full disk or a failing medium leaves the old file as it was and nothing new behind.
// The new file has no name until then where the file system allows it (O_TMPFILE), so that a
// save that is killed leaves nothing; elsewhere it is a named temporary, and each save removes
// those that killed saves left in its folder. A link is followed: the file it names is replaced
// and the link stays. A path that names something other than a file (a folder, a pipe, a device)
// is refused before anything opens it, so the call never waits for a reader; with
// Streams::taken a pipe or a character device is written to as it is instead, and waited for.
// A failure throws SaveError.
void saveFile(const std::string& path, std::string_view content,
              Streams streams = Streams::refused);

}  // namespace kel::file
