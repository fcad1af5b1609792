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

OutputPlace outputPlace(const std::string& option, const std::string& path,
                        std::span<const std::string> reads,
                        std::span<const std::string> readsNamed) {
  if (path == kStandardStream) return OutputPlace::standardOutput;
  const auto target = file::identityOf(path);
  if (!target) return OutputPlace::named;  // a new file
  // The streams first: a terminal that is standard input and output at once is no text that
  // writing would replace.
  if (file::identityOf(file::StandardStream::output) == target) {
    return OutputPlace::standardOutput;
  }
  if (file::identityOf(file::StandardStream::error) == target) return OutputPlace::standardError;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (identityOfRead(reads[i]) == target) {
      throw UsageError(option + " " + path + " is the " + readsNamed[i] +
                       " itself, which writing would replace: give another file");
    }
  }
  return OutputPlace::named;
}

}  // namespace kel::app
