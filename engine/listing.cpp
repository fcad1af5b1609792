/*
 * Builds one text from a listing, ending every line, the last included, with a newline.
 */
#include "engine/listing.h"

namespace kel::sim {

std::string listingText(const Listing& listing) {
  std::string text;
  for (const Listing::Line& line : listing.lines) {
    text.append(static_cast<std::size_t>(2 * line.depth), ' ');
    text += line.text;
    text += '\n';
  }
  return text;
}

}  // namespace kel::sim
