#include "platform/ui/text_places.h"

#include <algorithm>

namespace kel::ui {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where line `line` starts, or npos past the last line.
std::size_t startOf(std::string_view text, int line) {
  std::size_t start = 0;
  for (int at = 1; at < line; ++at) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return std::string_view::npos;
    start = end + 1;
  }
  return start;
}

}  // namespace

std::size_t lineStart(std::string_view text, int line) {
  return std::min(startOf(text, line), text.size());
}

std::string_view lineOf(std::string_view text, int line) {
  const std::size_t start = startOf(text, line);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string_view found = text.substr(start, end - start);
  if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
  return found;
}

std::size_t offsetOf(std::string_view text, TextPosition at) {
  const std::size_t start = startOf(text, std::max(at.line, 1));
  if (start == std::string_view::npos) return text.size();
  const std::string_view line = lineOf(text, std::max(at.line, 1));
  const auto column = static_cast<std::size_t>(byteColumn(line, at.column) - 1);
  return start + std::min(column, line.size());
}

TextPosition positionOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t newline = before.rfind('\n');
  const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
  return {static_cast<int>(line), characterCount(before.substr(start)) + 1};
}

int lineCount(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int byteColumn(std::string_view line, int characterColumn) {
  characterColumn = std::max(characterColumn, 1);
  std::size_t at = 0;
  int seen = 1;
  for (; seen < characterColumn && at < line.size(); ++seen) {
    ++at;
    while (at < line.size() && continuation(line[at])) ++at;
  }
  return static_cast<int>(at) + 1 + (characterColumn - seen);
}

int characterColumn(std::string_view line, int byteColumn) {
  const auto bytes = static_cast<std::size_t>(std::max(byteColumn, 1) - 1);
  const std::string_view before = line.substr(0, std::min(bytes, line.size()));
  return characterCount(before) + 1 + static_cast<int>(bytes - before.size());
}

int characterCount(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return !continuation(c); }));
}

}  // namespace kel::ui
