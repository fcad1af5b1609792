#include "platform/text/translate.h"

#include <algorithm>

#include "platform/error/error.h"
#include "platform/text/language.h"

namespace kel::text {

namespace {

// A translation that asks for a value its English does not give would show a stray place, or
// nothing: such an entry of a damaged catalog is not used.
bool fitsEnglish(std::string_view translation, std::size_t englishArguments) {
  if (translation.find('%') == std::string_view::npos) return true;
  return patternArgumentCount(translation) <= englishArguments;
}

std::string_view firstForm(std::string_view forms) {
  return forms.substr(0, forms.find('\0'));
}

std::string_view lookUp(std::string_view context, std::string_view english) {
  const auto found = currentLanguage().find(context, english);
  if (!found) return english;
  const std::string_view translation = firstForm(*found);
  return fitsEnglish(translation, patternArgumentCount(english)) ? translation : english;
}

std::string_view lookUpCounted(std::string_view context, std::string_view singular,
                               std::string_view plural, unsigned long n) {
  const std::string_view english = n == 1 ? singular : plural;
  const Language& language = currentLanguage();
  const auto found = language.find(context, singular);
  if (!found) return english;
  const auto form = language.formOf(n);
  if (!form) return english;
  std::string_view forms = *found;
  for (int i = 0; i < *form; ++i) {
    const auto zero = forms.find('\0');
    if (zero == std::string_view::npos) return english;
    forms.remove_prefix(zero + 1);
  }
  const std::string_view translation = firstForm(forms);
  if (translation.empty()) return english;
  const std::size_t arguments =
      std::max(patternArgumentCount(singular), patternArgumentCount(plural));
  return fitsEnglish(translation, arguments) ? translation : english;
}

}  // namespace

std::string_view tr(std::string_view english) {
  return lookUp({}, english);
}

std::string_view trc(std::string_view context, std::string_view english) {
  return lookUp(context, english);
}

std::string_view trn(std::string_view singular, std::string_view plural, unsigned long n) {
  return lookUpCounted({}, singular, plural, n);
}

std::string_view trcn(std::string_view context, std::string_view singular, std::string_view plural,
                      unsigned long n) {
  return lookUpCounted(context, singular, plural, n);
}

std::string shown(Decimal number) {
  // TRANSLATORS: the mark between the whole and the fraction of a number the program shows
  // ("1.250 s" in English, "1,250 s" in German).
  const std::string_view mark = trc("decimal mark", ".");
  const bool negative = number.units < 0;
  // Through unsigned, so that the most negative number has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number.units)
                                     : static_cast<std::uint64_t>(number.units);
  std::string digits = std::to_string(magnitude);
  const std::size_t places = static_cast<std::size_t>(std::clamp(number.places, 0, 18));
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string text = negative ? "-" : "";
  text += std::string_view(digits).substr(0, digits.size() - places);
  if (places > 0) {
    text += mark;
    text += std::string_view(digits).substr(digits.size() - places);
  }
  return text;
}

std::string fillIn(std::string_view pattern, std::span<const std::string> values) {
  std::string text;
  if (!fillPattern(pattern, values, text)) text = pattern;
  return text;
}

std::string said(const Message& message) {
  if (!message.translatable()) return message.singular();
  const std::string_view pattern = message.isCounted()
                                       ? trn(message.singular(), message.plural(), message.count())
                                       : tr(message.singular());
  std::string text;
  if (!fillPattern(pattern, message.args(), text)) text = message.english();
  return text;
}

std::string said(const std::exception& error) {
  if (const auto* own = dynamic_cast<const kel::Error*>(&error)) return said(own->message());
  return error.what();
}

}  // namespace kel::text
