#include <windows.h>

#include "platform/file/file_identity.h"
#include "platform/file/file_path.h"

namespace kel::file {

namespace {

// Only a file on a disk has an identity the system tells.
std::optional<FileIdentity> identity(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information)) {
    return std::nullopt;
  }
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
  // No right to read or write: the look neither waits on a pipe nor sends it anything.
  // FILE_FLAG_BACKUP_SEMANTICS: a folder opens too.
  const HANDLE there =
      CreateFileW(filePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (there == INVALID_HANDLE_VALUE) return std::nullopt;
  const auto found = identity(there);
  CloseHandle(there);
  return found;
}

std::optional<FileIdentity> identityOf(StandardStream stream) {
  static constexpr DWORD kHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  const HANDLE handle = GetStdHandle(kHandles[static_cast<int>(stream)]);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return identity(handle);
}

}  // namespace kel::file
