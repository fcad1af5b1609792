#pragma once

#include <cctype>
#include <string>

namespace kel::testing {

// A table row's name as GoogleTest takes a case's ("LANG German" as "LANG_German"): letters,
// digits and underscores only.
inline std::string caseName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace kel::testing
