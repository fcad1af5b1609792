#include "editor/line_calls.h"

#include <algorithm>

#include "language/compile.h"

namespace kel::editor {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string_view lineOf(std::string_view text, int line) {
  std::size_t start = 0;
  for (int at = 1; at < line; ++at) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string_view found = text.substr(start, end - start);
  if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
  return found;
}

int byteColumn(std::string_view line, int characterColumn) {
  characterColumn = std::max(characterColumn, 1);
  std::size_t at = 0;
  int seen = 1;
  for (; seen < characterColumn && at < line.size(); ++seen) {
    ++at;
    while (at < line.size() && continuation(line[at])) ++at;
  }
  // A column past the line's end stays past it by as much.
  return static_cast<int>(at) + 1 + (characterColumn - seen);
}

int characterColumn(std::string_view line, int byteColumn) {
  const auto bytes = static_cast<std::size_t>(std::max(byteColumn, 1) - 1);
  const std::string_view before = line.substr(0, std::min(bytes, line.size()));
  const auto characters =
      std::count_if(before.begin(), before.end(), [](char c) { return !continuation(c); });
  // A column past the line's end (an error at the end of the text) stays past it.
  return static_cast<int>(characters) + 1 + static_cast<int>(bytes - before.size());
}

std::vector<std::string> lineCalls(std::string_view line) {
  const language::Compiled compiled = language::compileLine(line);
  std::vector<std::string> shown;
  for (const language::Diagnostic& fault : compiled.diagnostics)
    shown.push_back(std::string(language::severityWord(fault.severity)) + ": " + fault.message);
  if (!compiled.ok()) return shown;
  for (const language::Call& call : compiled.calls) shown.push_back(language::callText(call));
  return shown;
}

}  // namespace kel::editor
