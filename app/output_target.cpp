#include "app/output_target.h"

#include "app/command_options.h"
#include "platform/file/file_identity.h"

namespace kel::app {

namespace {

std::optional<file::FileIdentity> identityOfRead(const std::string& path) {
  return path == kStandardStream ? file::identityOf(file::StandardStream::input)
                                 : file::identityOf(path);
}

}  // namespace

OutputPlace outputPlace(std::string_view option, const std::string& path,
                        std::span<const ReadFile> reads) {
  if (path == kStandardStream) return OutputPlace::standardOutput;
  const auto target = file::identityOf(path);
  if (!target) return OutputPlace::named;  // a new file
  // The streams first: a terminal that is standard input and output at once is no text that
  // writing would replace.
  if (file::identityOf(file::StandardStream::output) == target) {
    return OutputPlace::standardOutput;
  }
  if (file::identityOf(file::StandardStream::error) == target) return OutputPlace::standardError;
  for (const ReadFile& read : reads) {
    if (identityOfRead(read.path) != target) continue;
    if (read.kind == ReadFile::Kind::inputsFile) {
      throw UsageError(Message(
          "%1$s %2$s is the inputs file itself, which writing would replace: give another file",
          option, path));
    }
    throw UsageError(Message(
        "%1$s %2$s is the program text itself, which writing would replace: give another file",
        option, path));
  }
  return OutputPlace::named;
}

}  // namespace kel::app
