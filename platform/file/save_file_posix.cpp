#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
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
  ScopedSaveWatch::reached(step);
  if (const auto fault = InjectedFault::at(step)) fail(fault->code);
  if (call() < 0) fail(errno);
}

// Why something that is there cannot be replaced by a file, or nothing when it can.
std::optional<Message> notAFile(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return Message("it is a folder");
  if (S_ISFIFO(mode)) return Message("it is a named pipe, not a file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Message("it is a device, not a file");
  if (S_ISSOCK(mode)) return Message("it is a socket, not a file");
  return Message("it is not a file");
}

// What is at `path` now, with links followed: the file to replace, or none yet, or a stream.
struct Target {
  std::string path;
  std::string folder;
  bool exists = false;
  mode_t mode = 0;
  bool stream = false;
};

// A pipe or a character device takes bytes as they come; a block device is a disk, which a
// save must never write over.
bool takesAStream(mode_t mode) {
  return S_ISFIFO(mode) || S_ISCHR(mode);
}

Target lookAt(const std::string& path, Streams streams) {
  // stat and lstat only look: a pipe is never opened, so nothing waits for its reader.
  struct stat there {};
  if (stat(path.c_str(), &there) != 0) {
    const int error = errno;
    if (error != ENOENT) fail(error);
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0) {
      throw SaveError(Message("it is a link to a file that does not exist"));
    }
    const auto slash = path.rfind('/');
    return {path, slash == std::string::npos ? "./" : path.substr(0, slash + 1)};
  }
  if (streams == Streams::taken && takesAStream(there.st_mode)) {
    return {path, {}, true, there.st_mode, true};
  }
  if (auto why = notAFile(there.st_mode)) throw SaveError(std::move(*why));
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

// A file descriptor of ours, closed when it goes.
class Descriptor {
 public:
  Descriptor() noexcept = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const noexcept { return fd_; }
  bool valid() const noexcept { return fd_ >= 0; }
  void reset(int fd = -1) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes it, with the system's answer: a file system may report a write it could not complete
  // only then.
  int close() noexcept { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_ = -1;
};

void writeAll(int fd, std::string_view rest) {
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) fail(errno);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary a save left behind when it was killed, and that no save holds now: every save
// holds a lock on its temporary for as long as it writes it. Found by its name alone, it is
// looked at through an open descriptor, so that what is removed is what was judged.
void removeIfStale(const std::string& folder, const char* name) {
  const std::string path = folder + name;
  // O_NOFOLLOW and O_NONBLOCK: a link or a pipe that happens to bear such a name is no
  // temporary of ours, and is neither followed nor waited on.
  const Descriptor fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {
  }, named{};
  if (!fd.valid() || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;  // a save is writing it right now
  if (lstat(path.c_str(), &named) == 0 && sameFile(opened, named)) unlink(path.c_str());
}

// Removes what earlier saves in `folder` left when they were killed half way. It is only
// tidying: a temporary that cannot be removed (another user's, say) is no reason for this save
// to fail, so what fails here is let be.
void removeStaleTemporaries(const std::string& folder) {
  struct Closing {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
  };
  const std::unique_ptr<DIR, Closing> dir(opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    if (isTempFileName(entry->d_name)) removeIfStale(folder, entry->d_name);
  }
}

// Where the system links an unnamed file into a folder from: the file as the process sees it.
// AT_EMPTY_PATH would need a privilege that a person's process does not have.
std::string procPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The new file until it takes the target's place. Where the file system allows it, it has no
// name until then (O_TMPFILE), so a save that is killed leaves nothing behind. Elsewhere it is a
// named temporary beside the target, locked while it is written so that another save's tidying
// leaves it alone, and removed unless it took the target's place.
class NewFile {
 public:
  explicit NewFile(const std::string& folder) : folder_(folder) {
    ScopedSaveWatch::reached(SaveStep::create);
    if (const auto fault = InjectedFault::at(SaveStep::create)) fail(fault->code);
    if (!openUnnamed()) openNamed();
  }
  ~NewFile() {
    fd_.reset();
    if (!path_.empty() && !placed_) unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  void write(std::string_view content) {
    ScopedSaveWatch::reached(SaveStep::write);
    const auto fault = InjectedFault::at(SaveStep::write);
    writeAll(fd_.get(), fault ? content.substr(0, fault->writtenFirst) : content);
    if (fault) fail(fault->code);
  }

  // The replaced file keeps who may read and write it.
  void keepMode(mode_t mode) {
    if (fchmod(fd_.get(), mode & 07777) != 0) fail(errno);
  }

  void flush() {
    perform(SaveStep::flush, [this] { return fsync(fd_.get()); });
    // An unnamed file is linked through its descriptor, which stays open until then.
    if (path_.empty()) return;
    perform(SaveStep::flush, [this] { return fd_.close(); });
  }

  void replace(const std::string& target, bool exists) {
    if (path_.empty()) {
      // Into a new name at once; over a file through a name of its own first, since a link
      // never replaces what is there.
      if (!exists && linkUnnamed(target)) return;
      nameUnnamed();
    }
    perform(SaveStep::replace, [&] { return rename(path_.c_str(), target.c_str()); });
    placed_ = true;
    if (fd_.valid()) perform(SaveStep::flush, [this] { return fd_.close(); });
  }

 private:
  bool openUnnamed() {
    if (ScopedNoUnnamedFiles::active()) return false;
#ifdef O_TMPFILE
    // Without /proc the unnamed file could not be linked into place.
    if (access("/proc/self/fd", X_OK) != 0) return false;
    fd_.reset(open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd_.valid()) {
      if (flock(fd_.get(), LOCK_EX) != 0) fail(errno);
      return true;
    }
    // A file system without unnamed files says so in one of these (older kernels in the last
    // two); anything else is the answer a named file would get too.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(errno);
#endif
    return false;
  }

  void openNamed() {
    for (int tries = 0; tries < 100; ++tries) {
      path_ = folder_ + tempFileName();
      // O_EXCL: a new file of ours, never something that was there (a pipe, a link).
      fd_.reset(open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!fd_.valid()) {
        const int error = errno;
        if (error == EEXIST) continue;
        path_.clear();
        fail(error);
      }
      if (lockedAsNamed()) return;
      // Another save's tidying took the name from under it before the lock: try another.
      fd_.reset();
    }
    path_.clear();
    fail(EEXIST);
  }

  // Locks the named temporary and makes sure the name still leads to it.
  bool lockedAsNamed() {
    struct stat opened {
    }, named{};
    if (flock(fd_.get(), LOCK_EX | LOCK_NB) != 0 || fstat(fd_.get(), &opened) != 0) return false;
    return lstat(path_.c_str(), &named) == 0 && sameFile(opened, named);
  }

  // Links the unnamed file at `target`; false when something took that name meanwhile.
  bool linkUnnamed(const std::string& target) {
    ScopedSaveWatch::reached(SaveStep::replace);
    if (const auto fault = InjectedFault::at(SaveStep::replace)) fail(fault->code);
    if (linkat(AT_FDCWD, procPath(fd_.get()).c_str(), AT_FDCWD, target.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) return false;
      fail(errno);
    }
    placed_ = true;
    perform(SaveStep::flush, [this] { return fd_.close(); });
    return true;
  }

  // Gives the unnamed file a temporary name beside the target, for the rename over it. The lock
  // taken when it was made stays with it.
  void nameUnnamed() {
    for (int tries = 0; tries < 100; ++tries) {
      path_ = folder_ + tempFileName();
      if (linkat(AT_FDCWD, procPath(fd_.get()).c_str(), AT_FDCWD, path_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        return;
      }
      const int error = errno;
      path_.clear();
      if (error != EEXIST) fail(error);
    }
    fail(EEXIST);
  }

  std::string folder_;
  std::string path_;  // empty while the file has no name
  Descriptor fd_;
  bool placed_ = false;
};

// Makes the new name last through a power cut. The file is in place by now and is read back
// as saved; a file system that cannot sync a folder is no reason to call the save failed.
void syncFolder(const std::string& folder) {
  const Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) fsync(fd.get());
}

// Writes into a pipe or a device as it is, replacing nothing. Opening a FIFO waits for its
// reader. false when what was looked at is gone or is a file now: that is saved as a file.
bool writeStream(const std::string& path, std::string_view content) {
  Descriptor stream(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!stream.valid()) fail(errno);
  struct stat opened {};
  if (fstat(stream.get(), &opened) != 0) fail(errno);
  if (!takesAStream(opened.st_mode)) return false;
  writeAll(stream.get(), content);
  if (stream.close() != 0) fail(errno);
  return true;
}

}  // namespace

void saveFile(const std::string& path, std::string_view content, Streams streams) {
  Target target = lookAt(path, streams);
  if (target.stream) {
    if (writeStream(path, content)) return;
    target = lookAt(path, Streams::refused);
  }
  removeStaleTemporaries(target.folder);
  NewFile file(target.folder);
  if (target.exists) file.keepMode(target.mode);
  file.write(content);
  file.flush();
  file.replace(target.path, target.exists);
  syncFolder(target.folder);
}

}  // namespace kel::file
