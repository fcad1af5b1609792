#include <windows.h>

#include <string>

#include "platform/console/companion_command.h"
#include "platform/file/system_reason.h"
#include "platform/text/language_choice.h"
#include "platform/text/translate.h"
#include "platform/win32/wide_text.h"

// kelmora.com, the console companion of kelmora.exe. kelmora.exe is a window program, so a
// command prompt neither waits for it nor takes its exit code. This console program beside it,
// which the prompt prefers when a person types "kelmora", starts kelmora.exe with the same
// arguments and the same standard streams (its console, or wherever they were sent), waits for
// it and ends with its exit code. Without arguments kelmora.exe opens its window, and the
// prompt comes back at once, as for the window program itself.

namespace {

constexpr std::string_view kTitle = "Kelmora";

// This program's own path, however long.
std::wstring ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// A standard handle the child can inherit: the one the prompt gave this process may not be.
HANDLE inheritable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return handle;
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return handle;
  }
  return copy;
}

int fail(const std::string& why) {
  const std::string line = std::string(kTitle) + ": " + why + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
  return 1;
}

}  // namespace

int wmain() {
  kel::text::useSystemLanguage();
  // Ctrl+C reaches the program too, which ends; this one waits for that and passes its code on.
  SetConsoleCtrlHandler(nullptr, TRUE);
  std::wstring program = ownPath();
  const std::size_t dot = program.find_last_of(L".\\/");
  if (program.empty() || dot == std::wstring::npos || program[dot] != L'.') {
    return fail(std::string(kel::text::tr("the companion cannot find its own path")));
  }
  program.replace(dot, std::wstring::npos, L".exe");
  const wchar_t* const ownLine = GetCommandLineW();
  std::wstring line = kel::console::companionCommandLine(ownLine, program);

  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inheritable(STD_INPUT_HANDLE);
  start.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
  start.hStdError = inheritable(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &start, &started)) {
    const DWORD error = GetLastError();
    return fail(kel::text::format(kel::text::tr("%1$s could not be started: %2$s"),
                                  kel::narrow(program),
                                  kel::file::systemReason(static_cast<int>(error))));
  }
  CloseHandle(started.hThread);
  DWORD code = 0;
  if (kel::console::hasArguments(ownLine)) {
    WaitForSingleObject(started.hProcess, INFINITE);
    if (!GetExitCodeProcess(started.hProcess, &code)) code = 1;
  }
  CloseHandle(started.hProcess);
  return static_cast<int>(code);
}
