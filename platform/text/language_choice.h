#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/language.h"

namespace kel::text {

// The value of an environment variable, nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// The languages a person asks for on a POSIX system, most wanted first, as gettext reads the
// variables: the locale of messages is the first set and non-empty of LC_ALL, LC_MESSAGES and
// LANG; LANGUAGE, a list such as "de_AT:de", comes before it unless that locale is C (or POSIX,
// or C.UTF-8), where every program speaks English. Empty for English.
std::vector<std::string> wantedLanguages(const Environment& environment);

// The first of `wanted` ("de_DE.UTF-8@euro", "de_DE", "de") that `available` carries, trying
// each without its codeset, then without its modifier and its country; English for one that is
// English, and where none matches.
const Language& pickLanguage(std::span<const std::string> wanted,
                             std::span<const Language> available);

// What this system's user reads: on Windows the user's interface language
// (GetUserDefaultUILanguage), elsewhere the locale's variables of this process.
std::vector<std::string> systemWantedLanguages();

// Chooses the system's language for every text from now on, and returns it.
const Language& useSystemLanguage();

}  // namespace kel::text
