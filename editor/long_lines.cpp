#include "editor/long_lines.h"

#include <algorithm>

#include "platform/text/translate.h"

namespace kel::editor {

namespace {

// "4194304" as "4,194,304", with the language's separator ("4.194.304" in German).
std::string grouped(std::size_t number) {
  // TRANSLATORS: the mark between the thousands of a long number the program shows.
  const std::string separator(text::trc("thousands separator", ","));
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), separator);
  return digits;
}

}  // namespace

std::optional<CutText> cutLongLines(std::string_view text) {
  CutText cut;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.size() > kLongestShownLine) {
      if (cut.firstLong == 0) cut.firstLong = number;
      cut.longest = std::max(cut.longest, line.size());
      std::size_t keep = kLongestShownLine;
      while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
      cut.shown.append(line.substr(0, keep));
      // TRANSLATORS: after the start of a line too long to show, in the editor's text.
      cut.shown.append(text::format(text::tr(" \xE2\x80\xA6 (cut here: the line has %1$s bytes)"),
                                    grouped(line.size())));
    } else {
      cut.shown.append(line);
    }
    if (end == text.size()) break;
    cut.shown.push_back('\n');
    start = end + 1;
  }
  if (cut.firstLong == 0) return std::nullopt;
  return cut;
}

}  // namespace kel::editor
