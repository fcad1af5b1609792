#pragma once

#include <span>
#include <string_view>

namespace kel::text {

// A catalog the build made from po/CODE.po with msgfmt and put into the program as bytes, so
// that both builds carry every language inside the one file a person starts.
struct BuiltInCatalog {
  std::string_view code;
  std::span<const unsigned char> bytes;
};

// Every one, in the order of their codes; defined by the source the build generates.
std::span<const BuiltInCatalog> builtInCatalogs();

}  // namespace kel::text
