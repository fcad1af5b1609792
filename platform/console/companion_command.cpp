#include "platform/console/companion_command.h"

namespace kel::console {

namespace {

// What follows the first argument, from the blank that ends it on.
std::wstring_view afterFirstArgument(std::wstring_view line) {
  std::size_t end = 0;
  if (!line.empty() && line.front() == L'"') {
    end = line.find(L'"', 1);
    end = end == std::wstring_view::npos ? line.size() : end + 1;
  } else {
    end = line.find_first_of(L" \t");
    if (end == std::wstring_view::npos) end = line.size();
  }
  return line.substr(end);
}

}  // namespace

std::wstring companionCommandLine(std::wstring_view ownLine, std::wstring_view program) {
  std::wstring line = L"\"";
  line += program;
  line += L'"';
  const std::wstring_view rest = afterFirstArgument(ownLine);
  // A name in quotes may stand right before what follows it; the program's name then needs a
  // blank of its own.
  if (!rest.empty() && rest.front() != L' ' && rest.front() != L'\t') line += L' ';
  line += rest;
  return line;
}

bool hasArguments(std::wstring_view ownLine) {
  return afterFirstArgument(ownLine).find_first_not_of(L" \t") != std::wstring_view::npos;
}

}  // namespace kel::console
