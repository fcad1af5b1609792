#include "platform/file/system_reason.h"

#include <clocale>
#include <cstring>
#include <string>

#include "platform/text/language.h"

namespace kel::file {

namespace {

// The messages of the locale the environment names, where the system has it, in UTF-8 as the
// program writes every text; none where it has not (no such locale generated), and the C
// library then speaks English.
locale_t makeEnvironmentMessages() {
  const locale_t messages = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(0));
  if (!messages) return messages;
  // Its messages are converted to the characters of its LC_CTYPE, C's ASCII unless set.
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", messages);
  if (!utf8) freelocale(messages);
  return utf8;
}

locale_t environmentMessages() {
  static const locale_t messages = makeEnvironmentMessages();
  return messages;
}

}  // namespace

std::string systemReason(int code) {
  // In English where the program speaks English, so that a sentence is in one language.
  if (text::currentLanguage().isEnglish()) return std::strerror(code);
  const locale_t messages = environmentMessages();
  return messages ? strerror_l(code, messages) : std::strerror(code);
}

std::string errnoReason(int value) {
  return systemReason(value);
}

}  // namespace kel::file
