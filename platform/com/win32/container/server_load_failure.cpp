#include "platform/com/win32/container/server_load_failure.h"

#include <windows.h>

#include <string>

#include "platform/com/errors.h"
#include "platform/com/win32/native/registered_server.h"
#include "platform/text/translate.h"
#include "platform/win32/wide_text.h"

namespace kel::com::win32 {

namespace {

// What the loader says about `file`, or "" when it maps it as an image. Mapped as a resource
// only: nothing of the file runs.
std::string loaderReason(const std::wstring& file) {
  const HMODULE image = LoadLibraryExW(file.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (image) {
    FreeLibrary(image);
    return {};
  }
  const DWORD error = GetLastError();
  std::string reason = text::said(systemMessage(hr::code(0x80070000u | (error & 0xFFFFu))));
  // Some of the loader's texts leave a place for the file's name.
  const std::string name = narrow(file);
  for (auto at = reason.find("%1"); at != std::string::npos;
       at = reason.find("%1", at + name.size()))
    reason.replace(at, 2, name);
  return reason;
}

}  // namespace

void throwServerNotLoaded(const Clsid& clsid, HResult code) {
  const ServerEntry entry = serverEntry(clsid);
  std::string reason;
  if (entry.state == ServerEntry::State::none) {
    reason = text::tr("its registration names no file.");
  } else if (entry.state == ServerEntry::State::file) {
    reason = loaderReason(entry.file);
  }
  if (reason.empty()) reason = text::said(systemMessage(code));
  throw ServerNotLoaded(code, clsid, narrow(entry.file), std::move(reason));
}

}  // namespace kel::com::win32
