#pragma once

#include <span>

#include "platform/text/built_in_catalogs.h"

namespace kel::text::testing {

// Catalogs only the tests carry, compiled by msgfmt from tests/platform/text/catalogs/ as the
// program's own are: a third language, "pl".
std::span<const BuiltInCatalog> testCatalogs();

inline std::span<const unsigned char> polishCatalog() {
  return testCatalogs()[0].bytes;
}

}  // namespace kel::text::testing
