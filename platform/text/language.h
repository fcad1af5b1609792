#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/mo_catalog.h"
#include "platform/text/plural_rule.h"

namespace kel::text {

// A language the program speaks: English, its own, or one of its catalogs. Lookups of a text in
// a language without a translation for it give nothing, and the caller says the English.
class Language {
 public:
  // The language the program's texts are written in; its code is "en".
  static const Language& english();
  // The language of a compiled catalog (whose bytes must outlive it), under `code` ("de",
  // "pt_BR"); nothing when the bytes are no catalog. A catalog whose plural rule is broken still
  // translates, but says every plural in English.
  static std::optional<Language> fromCatalog(std::string code,
                                             std::span<const unsigned char> bytes);

  const std::string& code() const noexcept { return code_; }
  bool isEnglish() const noexcept { return !catalog_; }
  // Every translated form of `key` in `context`, each ended by a zero.
  std::optional<std::string_view> find(std::string_view context, std::string_view key) const;
  // Which of the translated forms `n` takes; nothing when the catalog's rule cannot say.
  std::optional<int> formOf(unsigned long n) const;

 private:
  Language(std::string code, std::optional<MoCatalog> catalog, std::optional<PluralRule> rule)
      : code_(std::move(code)), catalog_(catalog), rule_(std::move(rule)) {}

  std::string code_;
  std::optional<MoCatalog> catalog_;
  std::optional<PluralRule> rule_;
};

// The languages the program carries a catalog for, as the build embedded them from po/*.po.
std::span<const Language> builtInLanguages();
// The carried language of that code, English for "en"; null for any other.
const Language* findLanguage(std::string_view code);

// The language every text is said in from now on; English until an entry point chooses. The
// language lives on: a text looked up in it may be kept for the program's life.
const Language& currentLanguage() noexcept;
void useLanguage(const Language& language) noexcept;

// For tests: speaks `language` while it lives, then the one before it again.
class LanguageScope {
 public:
  explicit LanguageScope(const Language& language) : previous_(&currentLanguage()) {
    useLanguage(language);
  }
  // The carried language of that code; throws std::logic_error when the program has none.
  explicit LanguageScope(std::string_view code);
  ~LanguageScope() { useLanguage(*previous_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  const Language* previous_;
};

}  // namespace kel::text
