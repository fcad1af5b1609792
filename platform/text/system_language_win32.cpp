#include <windows.h>

#include "platform/text/language_choice.h"

namespace kel::text {

namespace {

// One of the system's names of a language or locale, in ASCII as it writes them.
std::string localeField(LCID locale, LCTYPE field) {
  wchar_t text[16] = {};
  const int length = GetLocaleInfoW(locale, field, text, 16);
  std::string name;
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] < 0x80) name.push_back(static_cast<char>(text[i]));
  }
  return name;
}

}  // namespace

// The language of the system's own menus and dialogs for this user, so that the program's texts
// and the system's boxes around them speak the same.
std::vector<std::string> systemWantedLanguages() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  const std::string language = localeField(locale, LOCALE_SISO639LANGNAME);
  if (language.empty()) return {};
  const std::string country = localeField(locale, LOCALE_SISO3166CTRYNAME);
  return {country.empty() ? language : language + "_" + country};
}

}  // namespace kel::text
