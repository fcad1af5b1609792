#pragma once

#include <array>
#include <string_view>

// The words the language is written in, for the reader and for an editor's colours alike.
namespace kel::language::words {

// The words a line starts with.
inline constexpr std::array<std::string_view, 14> kCommands{
    "on",     "off",   "forward", "reverse", "wait",    "var",     "input",
    "repeat", "while", "if",      "else",    "nothing", "program", "task"};

// The other words of the commands; the sensors' kinds and modes are the brick's codes' names.
inline constexpr std::array<std::string_view, 7> kOthers{"times", "time",  "s",      "is",
                                                         "mode",  "slope", "running"};

}  // namespace kel::language::words
