#include "platform/ui/shortcut.h"

#include <cctype>

namespace kel::ui {

std::optional<ShortcutKey> parseShortcut(std::string_view text) {
  ShortcutKey shortcut;
  while (true) {
    const auto plus = text.find('+');
    // "Ctrl++": the last plus is the key.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    const std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl") {
      shortcut.ctrl = true;
    } else if (modifier == "Shift") {
      shortcut.shift = true;
    } else if (modifier == "Alt") {
      shortcut.alt = true;
    } else {
      return std::nullopt;
    }
    text.remove_prefix(plus + 1);
  }
  if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
    shortcut.key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return shortcut;
  }
  if (text.size() == 1 && std::string_view("+-=/").find(text[0]) != std::string_view::npos) {
    shortcut.key = text[0];
    return shortcut;
  }
  if (text == "Escape") {
    shortcut.escape = true;
    return shortcut;
  }
  if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F') {
    int number = 0;
    for (const char c : text.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 24) return std::nullopt;
    shortcut.functionKey = number;
    return shortcut;
  }
  return std::nullopt;
}

}  // namespace kel::ui
