#include "platform/text/language_choice.h"

namespace kel::text {

namespace {

bool isCLocale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// "de_DE.UTF-8@euro" as the names to try for it, most particular first.
std::vector<std::string> namesToTry(std::string_view wanted) {
  std::string_view modifier;
  if (const auto at = wanted.find('@'); at != std::string_view::npos) {
    modifier = wanted.substr(at);
    wanted = wanted.substr(0, at);
  }
  if (const auto dot = wanted.find('.'); dot != std::string_view::npos) {
    wanted = wanted.substr(0, dot);
  }
  const std::string_view language = wanted.substr(0, wanted.find('_'));
  std::vector<std::string> names;
  if (!modifier.empty()) names.push_back(std::string(wanted) + std::string(modifier));
  names.emplace_back(wanted);
  if (language.size() != wanted.size()) {
    if (!modifier.empty()) names.push_back(std::string(language) + std::string(modifier));
    names.emplace_back(language);
  }
  return names;
}

}  // namespace

std::vector<std::string> wantedLanguages(const Environment& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = environment(name); value && !value->empty()) {
      locale = std::move(*value);
      break;
    }
  }
  if (locale.empty() || isCLocale(locale)) return {};
  std::vector<std::string> wanted;
  if (const auto list = environment("LANGUAGE"); list && !list->empty()) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      if (const auto entry = rest.substr(0, colon); !entry.empty()) wanted.emplace_back(entry);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (wanted.empty()) wanted.push_back(std::move(locale));
  return wanted;
}

const Language& pickLanguage(std::span<const std::string> wanted,
                             std::span<const Language> available) {
  for (const std::string& entry : wanted) {
    if (isCLocale(entry)) return Language::english();
    for (const std::string& name : namesToTry(entry)) {
      // The program's texts are English: a person who asks for it first gets it, not the next
      // language of their list.
      if (name == Language::english().code()) return Language::english();
      for (const Language& language : available) {
        if (language.code() == name) return language;
      }
    }
  }
  return Language::english();
}

const Language& useSystemLanguage() {
  const std::vector<std::string> wanted = systemWantedLanguages();
  const Language& language = pickLanguage(wanted, builtInLanguages());
  useLanguage(language);
  return language;
}

}  // namespace kel::text
