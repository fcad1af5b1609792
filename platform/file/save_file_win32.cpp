#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file/file_path.h"
#include "platform/file/save_fault.h"
#include "platform/file/save_file.h"
#include "platform/file/system_reason.h"
#include "platform/file/temp_name.h"
#include "platform/win32/wide_text.h"

namespace kel::file {

namespace {

[[noreturn]] void fail(DWORD code) {
  throw SaveError(systemReason(static_cast<int>(code)));
}

// Makes the system call `call` for `step`, unless a test makes the step fail in its place.
template <class Call>
void perform(SaveStep step, Call call) {
  ScopedSaveWatch::reached(step);
  if (const auto fault = InjectedFault::at(step)) fail(static_cast<DWORD>(fault->code));
  if (!call()) fail(GetLastError());
}

// A handle of the system's, closed when it goes.
class Handle {
 public:
  Handle() noexcept = default;
  explicit Handle(HANDLE handle) noexcept : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const noexcept { return handle_; }
  bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle) noexcept {
    close();
    handle_ = handle;
  }
  BOOL close() noexcept {
    const BOOL closed = valid() ? CloseHandle(handle_) : TRUE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// What a save meets at its target.
enum class Found { file, stream };

// Refuses what cannot be replaced by a file, but for a pipe or a device when `streams` takes
// them. A folder shows in its attributes; a pipe or a device only in its type, which takes a
// handle: one with no right to read or write, which neither waits nor sends anything.
Found lookAt(const std::wstring& path, Streams streams) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const DWORD unknown = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
  if (unknown == ERROR_FILE_NOT_FOUND) return Found::file;  // a new file
  if (unknown == ERROR_PATH_NOT_FOUND) fail(unknown);
  if (unknown == ERROR_SUCCESS && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw SaveError(Message("it is a folder"));
  }
  const Handle there(CreateFileW(path.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  if (!there.valid()) {
    const DWORD error = GetLastError();
    // Every instance of the pipe is taken: it is there, and it is no file.
    if (error == ERROR_PIPE_BUSY && streams == Streams::refused) {
      throw SaveError(Message("it is a named pipe, not a file"));
    }
    fail(unknown != ERROR_SUCCESS ? unknown : error);
  }
  const DWORD type = GetFileType(there.get());
  if (type != FILE_TYPE_DISK && streams == Streams::taken) return Found::stream;
  switch (type) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_PIPE:
      throw SaveError(Message("it is a named pipe, not a file"));
    default:
      throw SaveError(Message("it is a device, not a file"));
  }
  if (unknown != ERROR_SUCCESS) fail(unknown);
  // Replacing it would go round the mark that writing into it obeys.
  if (attributes & FILE_ATTRIBUTE_READONLY) throw SaveError(Message("the file is read-only"));
  return Found::file;
}

void writeAll(HANDLE handle, std::string_view rest) {
  while (!rest.empty()) {
    // At most 1 GiB a call: the count is 32 bits wide.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, rest.data(), chunk, &written, nullptr)) fail(GetLastError());
    rest.remove_prefix(written);
  }
}

// Writes into a pipe or a device as it is, replacing nothing.
void writeStream(const std::wstring& path, std::string_view content) {
  Handle stream(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr));
  if (!stream.valid()) fail(GetLastError());
  writeAll(stream.get(), content);
  if (!stream.close()) fail(GetLastError());
}

// Removes what earlier saves in `folder` left when they were killed half way. A save holds its
// temporary open, shared with nobody, until it takes the target's place, so the system refuses
// to remove one that a save is writing right now. It is only tidying: what cannot be removed is
// no reason for this save to fail, so what fails here is let be.
void removeStaleTemporaries(const std::filesystem::path& folder) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = (folder / L".kelmora-*.tmp").wstring();
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const bool folderOrLink =
        found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    if (!folderOrLink && isTempFileName(narrow(found.cFileName))) {
      DeleteFileW((folder / found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The new file until it takes the target's place; removed unless it did. It stays open, shared
// with nobody, until it has the target's name, so that another save's tidying never takes it.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& folder) {
    ScopedSaveWatch::reached(SaveStep::create);
    if (const auto fault = InjectedFault::at(SaveStep::create)) {
      fail(static_cast<DWORD>(fault->code));
    }
    DWORD error = ERROR_FILE_EXISTS;
    for (int tries = 0; error == ERROR_FILE_EXISTS && tries < 100; ++tries) {
      path_ = (folder / tempFileName()).wstring();
      // CREATE_NEW: a new file of ours, never something that was there. DELETE: the right to
      // rename it through this handle.
      file_.reset(CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
      error = file_.valid() ? ERROR_SUCCESS : GetLastError();
    }
    if (error != ERROR_SUCCESS) fail(error);
  }
  ~TempFile() {
    file_.close();
    if (!placed_) DeleteFileW(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view content) {
    ScopedSaveWatch::reached(SaveStep::write);
    const auto fault = InjectedFault::at(SaveStep::write);
    writeAll(file_.get(), fault ? content.substr(0, fault->writtenFirst) : content);
    if (fault) fail(static_cast<DWORD>(fault->code));
  }

  void flush() {
    perform(SaveStep::flush, [this] { return FlushFileBuffers(file_.get()); });
  }

  void replace(const std::filesystem::path& target) {
    perform(SaveStep::replace, [&] { return renameOpen(target); });
    placed_ = true;
    // The new name reaches the disk, as MOVEFILE_WRITE_THROUGH would see to.
    perform(SaveStep::flush, [this] { return FlushFileBuffers(file_.get()); });
    // A file system may report a write it could not complete only when the file is closed.
    perform(SaveStep::flush, [this] { return file_.close(); });
  }

 private:
  // Renames the file through its open handle, replacing what has the target's name.
  BOOL renameOpen(const std::filesystem::path& target) {
    // The system takes a full path here, as it would resolve the name now.
    std::error_code unresolved;
    const std::wstring name = std::filesystem::absolute(target, unresolved).wstring();
    if (unresolved) {
      SetLastError(ERROR_BAD_PATHNAME);
      return FALSE;
    }
    const std::size_t bytes = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
    std::vector<std::byte> block(bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return SetFileInformationByHandle(file_.get(), FileRenameInfo, info, static_cast<DWORD>(bytes));
  }

  std::wstring path_;
  Handle file_;
  bool placed_ = false;
};

}  // namespace

void saveFile(const std::string& path, std::string_view content, Streams streams) {
  const std::filesystem::path target = filePath(path);
  if (lookAt(target.wstring(), streams) == Found::stream) return writeStream(target, content);
  removeStaleTemporaries(target.parent_path());
  TempFile temp(target.parent_path());
  temp.write(content);
  temp.flush();
  temp.replace(target);
}

}  // namespace kel::file
