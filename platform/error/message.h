#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// Puts `args` into `pattern` where it says `%s` (the next one) or `%N$s` (the Nth, counting from
// 1, so that a translation may put them in another order); `%%` is one `%`. Any other `%` stands
// as it is. False, and `out` untouched, when the pattern asks for an argument that is not there:
// a translation that does not fit its English is not shown.
bool fillPattern(std::string_view pattern, std::span<const std::string> args, std::string& out);

// How many arguments `pattern` needs: the highest number it asks for, 0 for none.
std::size_t patternArgumentCount(std::string_view pattern);

// A value in a sentence: text as it is, a whole number in digits.
inline std::string argumentText(std::string_view text) {
  return std::string(text);
}
inline std::string argumentText(const char* text) {
  return std::string(text);
}
template <std::integral Number>
requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) std::string
    argumentText(Number number) {
  return std::to_string(number);
}

// Marks a text that a table keeps, for the catalog: it stays English until it is said, by
// text::tr() or as a Message's pattern.
constexpr std::string_view marked(std::string_view english) {
  return english;
}

// A sentence for a person, kept as its English pattern and its values until it reaches them:
// the part that shows it says it in their language (text::said), while what() of an error made
// from it is the English. So a part that knows no language, such as the brick's engine, still
// speaks the user's. The patterns are literals, marked for the catalog by the keywords Message
// and counted (see po/extract.sh).
class Message {
 public:
  // A sentence with its values in `%s` / `%N$s` places:
  // Message("Task %1$s of program %2$s has not been downloaded.", task, program).
  template <class... Args>
  explicit Message(std::string_view english, const Args&... args)
      : Message(std::string(english), {}, 0, true, {argumentText(args)...}) {}
  // One whose words follow a number, with both English forms:
  // Message::counted("%1$s byte", "%1$s bytes", n, n).
  template <class... Args>
  static Message counted(std::string_view singular, std::string_view plural, unsigned long count,
                         const Args&... args) {
    return Message(std::string(singular), std::string(plural), count, true,
                   {argumentText(args)...});
  }
  // Said as it is in every language: a text from outside the program (a control's, the
  // system's) or one a part made up of other texts already said.
  static Message verbatim(std::string text) { return Message(std::move(text), {}, 0, false, {}); }

  bool translatable() const noexcept { return translatable_; }
  bool isCounted() const noexcept { return !plural_.empty(); }
  const std::string& singular() const noexcept { return singular_; }
  const std::string& plural() const noexcept { return plural_; }
  unsigned long count() const noexcept { return count_; }
  std::span<const std::string> args() const noexcept { return args_; }
  // The sentence in English, its values in their places.
  std::string english() const;

 private:
  Message(std::string singular, std::string plural, unsigned long count, bool translatable,
          std::vector<std::string> args)
      : singular_(std::move(singular)),
        plural_(std::move(plural)),
        count_(count),
        translatable_(translatable),
        args_(std::move(args)) {}

  std::string singular_;
  std::string plural_;
  unsigned long count_;
  bool translatable_;
  std::vector<std::string> args_;
};

}  // namespace kel
