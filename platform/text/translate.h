#pragma once

// How a text of the program's own is said in the user's language.
//
// Marking a text (each call is found by po/extract.sh, so the text must be a literal there):
//   tr("Pause")                                 a text
//   trc("clock", "Step")                        the same English with another meaning: a context
//   trn("%1$s pass", "%1$s passes", n)          the form that follows a number (the catalog's rule)
//   format(tr("Task %1$s of program %2$s has not been downloaded."), task, program)
//                                               values in `%s` / `%N$s` places; `%%` is a `%`
//   format(tr("Stopped at %1$s s."), Decimal{ms, 3})   a shown number: "1,250" in German
//   Message("...", values...)                   a sentence said later, where it reaches a person
//                                               (an error's; said(error) says it)
//   marked("Switches outputs on.")              a text kept as data (a table's), said later
//                                               with tr() where it is shown
// Put a comment "// TRANSLATORS: ..." right above the line with the keyword of a text that needs
// one: it goes into the catalog for the translator. After a new or changed text, make the
// template anew and bring the catalogs up to it (the target `pot`); the test "catalogs" fails
// until every catalog translates it. Texts that are not the program's to translate stay as they
// are: the program language's words, file formats (the CSV, the calls), a control's own texts.
//
// Every lookup gives English where the language has no translation, or one that asks for more
// values than the English has: a damaged catalog never shows an empty text or a stray `%3$s`.

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "platform/error/message.h"

namespace kel::text {

// `english` is a literal: what these return lives as long as the program.
std::string_view tr(std::string_view english);
std::string_view trc(std::string_view context, std::string_view english);
std::string_view trn(std::string_view singular, std::string_view plural, unsigned long n);
std::string_view trcn(std::string_view context, std::string_view singular, std::string_view plural,
                      unsigned long n);

// A number as the language shows it: `units` in `places` decimal places, Decimal{1250, 3} as
// "1.250" in English and "1,250" in German. Program texts, the CSV and the calls keep the point:
// they write their numbers themselves.
struct Decimal {
  std::int64_t units;
  int places;
};
std::string shown(Decimal number);
inline std::string argumentText(Decimal number) {
  return shown(number);
}
using kel::argumentText;
using kel::marked;

// `pattern` (a text looked up above) with its values in their places; the pattern as it is when
// it asks for more values than it is given (a fault of the program's English, which tests find).
std::string fillIn(std::string_view pattern, std::span<const std::string> values);
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> values{argumentText(args)...};
  return fillIn(pattern, values);
}

// A message (an error's) in the user's language, its values in their places.
std::string said(const Message& message);
// What an error says, in the user's language: a kel::Error's message, any other's what().
std::string said(const std::exception& error);

}  // namespace kel::text
