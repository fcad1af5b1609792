#include <cstdlib>

#include "platform/text/language_choice.h"

namespace kel::text {

std::vector<std::string> systemWantedLanguages() {
  return wantedLanguages([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace kel::text
