#include "platform/console/command_line_arguments.h"

#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

#include <memory>

#include "platform/error/error.h"
#include "platform/win32/wide_text.h"

namespace kel::console {

namespace {

struct LocalFreeing {
  void operator()(LPWSTR* block) const noexcept { LocalFree(block); }
};

}  // namespace

std::vector<std::string> commandLineArguments(std::wstring_view commandLine) {
  // The system reads up to a terminating zero, and an empty line would give it the running
  // program's name instead of the (empty) one asked about.
  const std::wstring line(commandLine.empty() ? std::wstring_view(L"kelmora") : commandLine);
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreeing> words(CommandLineToArgvW(line.c_str(), &count));
  if (!words) {
    throw kel::Error("the command line could not be read (system error " +
                     std::to_string(GetLastError()) + ")");
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(narrow(words[i]));
  return arguments;
}

}  // namespace kel::console
