/*
 * Joins the parts with colons as they stand, neither escaping the file name nor ending the line.
 */
#include "language/diagnostic.h"

namespace kel::language {

std::string diagnosticText(std::string_view file, const Diagnostic& diagnostic) {
  return std::string(file) + ":" + std::to_string(diagnostic.at.line) + ":" +
         std::to_string(diagnostic.at.column) + ": error: " + diagnostic.message;
}

}  // namespace kel::language
