#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kel::file {

// Which file (or pipe, or device) a name or a stream leads to, whatever name it goes by: two
// names of one file, a link and what it names, /dev/stdout and the file standard output was sent
// to, all have one identity.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What `path` (UTF-8) leads to, links followed; nothing when nothing is there or the system will
// not say. Looking never opens a pipe for reading or writing, so it never waits.
std::optional<FileIdentity> identityOf(const std::string& path);

// The program's standard streams, by their numbers.
enum class StandardStream { input = 0, output = 1, error = 2 };

// What the program's standard stream leads to now; nothing when it is closed or the system will
// not say (on Windows: a console, a pipe).
std::optional<FileIdentity> identityOf(StandardStream stream);

}  // namespace kel::file
