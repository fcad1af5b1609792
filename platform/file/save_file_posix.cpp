#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "platform/file/save_fault.h"
#include "platform/file/save_file.h"
#include "platform/file/system_reason.h"
#include "platform/file/temp_name.h"

namespace kel::file {

namespace {

[[noreturn]] void fail(int code) {
  throw SaveError(systemReason(code));
}

// Makes the system call `call` for `step`, unless a test makes the step fail in its place.
template <class Call>
void perform(SaveStep step, Call call) {
  if (const auto fault = InjectedFault::at(step)) fail(fault->code);
  if (call() < 0) fail(errno);
}

// Why something that is there cannot be replaced by a file, or nothing when it can.
const char* notAFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a file";
}

// What is at `path` now, with links followed: the file to replace, or none yet.
struct Target {
  std::string path;
  std::string folder;
  bool exists = false;
  mode_t mode = 0;
};

Target lookAt(const std::string& path) {
  // stat and lstat only look: a pipe is never opened, so nothing waits for its reader.
  struct stat there {};
  if (stat(path.c_str(), &there) != 0) {
    const int error = errno;
    if (error != ENOENT) fail(error);
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0) {
      throw SaveError("it is a link to a file that does not exist");
    }
    const auto slash = path.rfind('/');
    return {path, slash == std::string::npos ? "./" : path.substr(0, slash + 1)};
  }
  if (const char* why = notAFile(there.st_mode)) throw SaveError(why);
  // The old file must be one we may write, as writing into it would ask.
  if (access(path.c_str(), W_OK) != 0) fail(errno);
  // The file a link names is the one that takes the new bytes; the link stays.
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) fail(errno);
  std::string resolved(real.get());
  const auto slash = resolved.rfind('/');
  return {resolved, resolved.substr(0, slash + 1), true, there.st_mode};
}

// The new file until it takes the target's place; closed, and removed unless it did.
class TempFile {
 public:
  explicit TempFile(const std::string& folder) {
    if (const auto fault = InjectedFault::at(SaveStep::create)) fail(fault->code);
    for (int tries = 0; fd_ < 0 && tries < 100; ++tries) {
      path_ = folder + tempFileName();
      // O_EXCL: a new file of ours, never something that was there (a pipe, a link).
      fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) fail(errno);
  }
  ~TempFile() {
    close();
    if (!placed_) unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view content) {
    const auto fault = InjectedFault::at(SaveStep::write);
    std::string_view rest = fault ? content.substr(0, fault->writtenFirst) : content;
    while (!rest.empty()) {
      const ssize_t written = ::write(fd_, rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) fail(errno);
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fault) fail(fault->code);
  }

  // The replaced file keeps who may read and write it.
  void keepMode(mode_t mode) {
    if (fchmod(fd_, mode & 07777) != 0) fail(errno);
  }

  void flush() {
    perform(SaveStep::flush, [this] { return fsync(fd_); });
    // A file system may report a write it could not complete only when the file is closed.
    perform(SaveStep::flush, [this] { return ::close(std::exchange(fd_, -1)); });
  }

  void replace(const std::string& target) {
    perform(SaveStep::replace, [&] { return rename(path_.c_str(), target.c_str()); });
    placed_ = true;
  }

 private:
  void close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  int fd_ = -1;
  bool placed_ = false;
};

// Makes the new name last through a power cut. The file is in place by now and is read back
// as saved; a file system that cannot sync a folder is no reason to call the save failed.
void syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void saveFile(const std::string& path, std::string_view content) {
  const Target target = lookAt(path);
  TempFile temp(target.folder);
  if (target.exists) temp.keepMode(target.mode);
  temp.write(content);
  temp.flush();
  temp.replace(target.path);
  syncFolder(target.folder);
}

}  // namespace kel::file
