// Starts a Windows program, measures it from outside and closes it again; bench/win32/
// compare_startup.sh runs it under Wine for the bare window and for Kelmora alike, so that
// neither program carries measuring code.
//
// Usage: measure_launch_win32.exe <window title> <program> [arguments]
// Prints one line "startup_ms=<ms> peak_working_set_kb=<kb> exit=<code>":
//   startup_ms   from just before CreateProcess to WaitForInputIdle's return: the program has
//                built and shown its window, painted it, and waits for input in its loop;
//   peak_working_set_kb  the process's peak working set at that moment, as the system counts it;
//   exit         the exit code after the window was closed with WM_CLOSE.
// Exit code 0 on a complete run, 1 when the program did not come up or close.
// psapi.h needs the types windows.h declares.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <cstdio>
#include <string>

namespace {

struct Found {
  DWORD process;
  const wchar_t* title;
  HWND window;
};

BOOL CALLBACK windowOf(HWND top, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(top, &owner);
  wchar_t title[128];
  if (owner == found->process && IsWindowVisible(top) && GetWindowTextW(top, title, 128) > 0 &&
      lstrcmpW(title, found->title) == 0) {
    found->window = top;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: measure_launch_win32 <window title> <program> [arguments]\n", stderr);
    return 64;
  }
  std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
  for (int i = 3; i < argc; ++i) command += L" " + std::wstring(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency{};
  LARGE_INTEGER started{};
  LARGE_INTEGER idle{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "measure_launch_win32: cannot start %ls\n", argv[2]);
    return 1;
  }
  // Idle with its window shown: a program may wait for input before its window is up.
  Found found{process.dwProcessId, argv[1], nullptr};
  DWORD waited = WAIT_TIMEOUT;
  for (int tries = 0; tries < 30000 && !found.window; ++tries) {
    waited = WaitForInputIdle(process.hProcess, 60000);
    if (waited != 0) break;
    EnumWindows(&windowOf, reinterpret_cast<LPARAM>(&found));
    if (!found.window) Sleep(1);
  }
  QueryPerformanceCounter(&idle);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  int result = 0;
  if (waited != 0 || !found.window) {
    std::fprintf(stderr, "measure_launch_win32: no window \"%ls\" came up\n", argv[1]);
    TerminateProcess(process.hProcess, 1);
    result = 1;
  } else {
    PostMessageW(found.window, WM_CLOSE, 0, 0);
  }
  DWORD exitCode = 1;
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    result = 1;
  }
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const double ms =
      static_cast<double>(idle.QuadPart - started.QuadPart) * 1000.0 / frequency.QuadPart;
  std::printf("startup_ms=%.1f peak_working_set_kb=%lu exit=%lu\n", ms,
              static_cast<unsigned long>(memory.PeakWorkingSetSize / 1024),
              static_cast<unsigned long>(exitCode));
  return result;
}
