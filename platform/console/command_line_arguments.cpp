#include "platform/console/command_line_arguments.h"

#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "platform/error/error.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide_text.h"

namespace kel::console {

namespace {

struct LocalFreeing {
  void operator()(LPWSTR* block) const noexcept { LocalFree(block); }
};

// Whether anything follows the program's own name, read as the system reads that name: up to the
// next quote when it starts with one, else up to the first space or tab.
bool hasArguments(std::wstring_view line) {
  std::size_t end = 0;
  if (line.starts_with(L'"')) {
    end = line.find(L'"', 1);
    end = end == std::wstring_view::npos ? line.size() : end + 1;
  } else {
    end = std::min(line.find_first_of(L" \t"), line.size());
  }
  return line.find_first_not_of(L" \t", end) != std::wstring_view::npos;
}

}  // namespace

std::vector<std::string> commandLineArguments(std::wstring_view commandLine) {
  // A start without arguments, as from a double-click, needs no splitting, and so not the shell's
  // library that splits lines: loaded, it and what it brings cost the window's start a twentieth.
  if (!hasArguments(commandLine)) return {};
  static auto* const split =
      systemFunction<decltype(CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
  if (!split) {
    throw kel::Error(Message("the command line could not be read (the system cannot split it)"));
  }
  // The system reads up to a terminating zero.
  const std::wstring line(commandLine);
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreeing> words(split(line.c_str(), &count));
  if (!words) {
    throw kel::Error(
        Message("the command line could not be read (system error %1$s)", GetLastError()));
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(narrow(words[i]));
  return arguments;
}

}  // namespace kel::console
