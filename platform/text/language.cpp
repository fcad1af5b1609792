#include "platform/text/language.h"

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/text/built_in_catalogs.h"

namespace kel::text {

namespace {

// Set before the program's threads start and read by all of them.
std::atomic<const Language*> current{&Language::english()};

}  // namespace

const Language& Language::english() {
  static const Language language("en", std::nullopt, std::nullopt);
  return language;
}

std::optional<Language> Language::fromCatalog(std::string code,
                                              std::span<const unsigned char> bytes) {
  auto catalog = MoCatalog::read(bytes);
  if (!catalog) return std::nullopt;
  return Language(std::move(code), catalog, PluralRule::parse(catalog->header("Plural-Forms")));
}

std::optional<std::string_view> Language::find(std::string_view context,
                                               std::string_view key) const {
  if (!catalog_) return std::nullopt;
  return catalog_->find(context, key);
}

std::optional<int> Language::formOf(unsigned long n) const {
  if (!rule_) return std::nullopt;
  const int form = rule_->formOf(n);
  if (form >= rule_->forms()) return std::nullopt;
  return form;
}

std::span<const Language> builtInLanguages() {
  static const std::vector<Language> languages = [] {
    std::vector<Language> made;
    for (const BuiltInCatalog& built : builtInCatalogs()) {
      // The build checked each catalog; one it could not read would speak English.
      if (auto language = Language::fromCatalog(std::string(built.code), built.bytes)) {
        made.push_back(std::move(*language));
      }
    }
    return made;
  }();
  return languages;
}

const Language* findLanguage(std::string_view code) {
  if (code == Language::english().code()) return &Language::english();
  for (const Language& language : builtInLanguages()) {
    if (language.code() == code) return &language;
  }
  return nullptr;
}

const Language& currentLanguage() noexcept {
  return *current.load(std::memory_order_relaxed);
}

void useLanguage(const Language& language) noexcept {
  current.store(&language, std::memory_order_relaxed);
}

LanguageScope::LanguageScope(std::string_view code) : previous_(&currentLanguage()) {
  const Language* language = findLanguage(code);
  if (!language) throw std::logic_error("The program carries no catalog for " + std::string(code));
  useLanguage(*language);
}

}  // namespace kel::text
