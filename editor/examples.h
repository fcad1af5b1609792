#pragma once

#include <array>
#include <string_view>

namespace kel::editor {

// A text to start from: one of the four example programs of the main window, under the caption
// of its button there, written as the brick's panel shows it once downloaded. Downloaded, each
// sends the calls its button sends.
struct Example {
  std::string_view caption;
  std::string_view text;
};

inline constexpr std::array<Example, 4> kExamples{{
    {"Lineares Prg.",
     "Program 3\n"
     "Task 0\n"
     "  forward A B C\n"
     "  on A B C\n"
     "  wait 5.00 s\n"
     "  off A B C\n"
     "  forward A\n"
     "  reverse C\n"
     "  on A C\n"
     "  wait 10.00 s\n"
     "  off A C\n"},
    {"WHILE",
     "Program 3\n"
     "Task 0\n"
     "  forward A B C\n"
     "  var 3 = 1\n"
     "  while var 3 < 11\n"
     "    on A B C\n"
     "    wait 0.50 s\n"
     "    off A C\n"
     "    wait 0.50 s\n"
     "    var 3 += 1\n"},
    {"LOOP",
     "Program 3\n"
     "Task 0\n"
     "  forward A B C\n"
     "  repeat 5 times\n"
     "    on A B C\n"
     "    wait 0.50 s\n"
     "    off A C\n"
     "    wait 0.50 s\n"},
    {"IF-THEN-ELSE",
     "Program 3\n"
     "Task 0\n"
     "  input 1 is touch\n"
     "  input 2 is light\n"
     "  input 3 is touch\n"
     "  input 1 mode boolean\n"
     "  input 2 mode percent, slope 30\n"
     "  input 3 mode boolean\n"
     "  forward A C\n"
     "  if input 1 = 1\n"
     "    on A\n"
     "  else\n"
     "    on C\n"
     "  wait 5.00 s\n"
     "  off A C\n"},
}};

}  // namespace kel::editor
