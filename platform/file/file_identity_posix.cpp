#include <sys/stat.h>

#include "platform/file/file_identity.h"

namespace kel::file {

namespace {

FileIdentity identity(const struct stat& there) {
  return {static_cast<std::uint64_t>(there.st_dev), static_cast<std::uint64_t>(there.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat there {};
  if (stat(path.c_str(), &there) != 0) return std::nullopt;
  return identity(there);
}

std::optional<FileIdentity> identityOf(StandardStream stream) {
  struct stat there {};
  if (fstat(static_cast<int>(stream), &there) != 0) return std::nullopt;
  return identity(there);
}

}  // namespace kel::file
