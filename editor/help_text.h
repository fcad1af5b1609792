#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kel::editor {

// The language's reference written out as the help window shows it: one section a command, with
// its forms, what each does (in lines of at most kHelpWidth characters), and an example that can
// be put into a text; then what the words in capitals stand for.
inline constexpr std::size_t kHelpWidth = 56;
struct HelpSection {
  std::string name;     // in the list of commands: "repeat"
  std::string title;    // "repeat: Does the lines indented under it a number of times."
  int line = 1;         // where it starts in the text
  std::string example;  // whole lines; empty for the last section, of the words
};

struct HelpText {
  std::string text;
  std::vector<HelpSection> sections;
};

HelpText helpText();

// The section of the command line `code` starts with (its first word, or "#" for a comment), or
// the first one for a line that starts with none.
std::size_t sectionFor(const HelpText& help, std::string_view code);
// The section line `line` of the text lies in.
std::size_t sectionAt(const HelpText& help, int line);

}  // namespace kel::editor
