#include "platform/console/console_streams.h"

#include <cstdio>

#include "platform/file/system_reason.h"

namespace kel::console {

namespace {

// A handle the starter gave this process that leads somewhere: a file, a pipe, a device, or a
// console's buffer.
bool leadsSomewhere(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// Attaches once to the starter's console; false when it has none (or this process has one).
bool attachedToStarter() {
  static const bool attached = [] {
    if (GetConsoleWindow() != nullptr || AttachConsole(ATTACH_PARENT_PROCESS)) return true;
    return GetLastError() == ERROR_ACCESS_DENIED;  // attached already
  }();
  return attached;
}

// Whether `handle` is a console's buffer. The system says so only to a process attached to that
// console, and a prompt that redirects one stream passes its own console's handle for the others.
bool isConsole(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_CHAR) return false;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return true;
  return attachedToStarter() && GetConsoleMode(handle, &mode);
}

}  // namespace

ConsoleStreams::Place::Place(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (!leadsSomewhere(handle) && attachedToStarter()) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      opened.reset(console);
      handle = console;
      SetStdHandle(which, handle);
      // For what writes to the C runtime's stream rather than to ours (a message on the way
      // out). Should that fail, only such messages are lost: ours go through the handle.
      std::FILE* const crt = which == STD_OUTPUT_HANDLE ? stdout : stderr;
      static_cast<void>(std::freopen("CONOUT$", "w", crt));
    }
  }
  // With nowhere to write, a write fails as the system fails it for a handle that is none, and
  // says so; a run that writes nothing there is not the worse for it.
  const bool somewhere = leadsSomewhere(handle);
  buffer = std::make_unique<HandleBuffer>(somewhere ? handle : INVALID_HANDLE_VALUE,
                                          somewhere && isConsole(handle));
  stream.rdbuf(buffer.get());
  // Standard error as C++ has it: each message whole as soon as it is written.
  if (which == STD_ERROR_HANDLE) stream.setf(std::ios::unitbuf);
}

// The buffer writes what it still holds before the handle it writes to closes.
ConsoleStreams::Place::~Place() {
  stream.flush();
  stream.rdbuf(nullptr);
}

ConsoleStreams::Source::Source() {
  HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (!leadsSomewhere(handle) && attachedToStarter()) {
    const HANDLE console =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      opened.reset(console);
      handle = console;
    }
  }
  if (leadsSomewhere(handle)) {
    buffer = std::make_unique<HandleInput>(handle);
    stream.rdbuf(buffer.get());
  } else {
    // Nothing to read from: the stream reads as failed at once.
    stream.setstate(std::ios::badbit);
  }
}

ConsoleStreams::ConsoleStreams() = default;
ConsoleStreams::~ConsoleStreams() = default;

std::string ConsoleStreams::outFault() const {
  const DWORD fault = out_.buffer->fault();
  return fault == 0 ? std::string() : file::systemReason(static_cast<int>(fault));
}

}  // namespace kel::console
